#include "appearance/InnerLayer.h"

#include "appearance/InnerPattern.h"
#include "appearance/SeeThroughLevels.h"
#include "appearance/TForm2.h"
#include "platform/StackingWatch.h"
#include "platform/WindowHints.h"
#include "platform/WindowSystem.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

InnerLayer::InnerLayer(QMainWindow *window, const Commands &commands, QStatusBar *statusBar)
    : QObject(window),
      m_window(window),
      m_commands(commands),
      m_statusBar(statusBar),
      m_alphaBlendValue(SeeThroughLevels::InitialAlphaBlendValue)
{
    setObjectName(QStringLiteral("InnerLayer"));
    window->setWindowOpacity(m_alphaBlendValue / 255.0);
    window->installEventFilter(this);
    const auto bind = [this](QAction *action, void (InnerLayer::*handler)(QObject *)) {
        connect(action, &QAction::triggered, this, [this, action, handler] { (this->*handler)(action); });
    };
    bind(commands.levels[0], &InnerLayer::ActionSuke1Execute);
    bind(commands.levels[1], &InnerLayer::ActionSuke2Execute);
    bind(commands.levels[2], &InnerLayer::ActionSuke3Execute);
    bind(commands.waterBlue, &InnerLayer::InnerWaterBlueExecute);
    bind(commands.pink, &InnerLayer::InnerPinkExecute);
    bind(commands.darkBlueStripe, &InnerLayer::InnerDarkBlueStripeExecute);
    bind(commands.none, &InnerLayer::InnerNoneExecute);
}

InnerLayer::~InnerLayer()
{
    delete m_form2;
}

TForm2 *InnerLayer::innerWindow() const
{
    return m_form2;
}

void InnerLayer::applyLevel(int level)
{
    m_alphaBlendValue = SeeThroughLevels::alphaBlendValue(level);
    m_window->setWindowOpacity(m_alphaBlendValue / 255.0);
    m_commands.levels[level]->setChecked(true);
    tellIfSeeThroughCannotShow();
}

void InnerLayer::ActionSuke1Execute(QObject *)
{
    applyLevel(0);
}

void InnerLayer::ActionSuke2Execute(QObject *)
{
    applyLevel(1);
}

void InnerLayer::ActionSuke3Execute(QObject *)
{
    applyLevel(2);
}

void InnerLayer::ActionSukeGuaiExecute(QObject *)
{
    // The level submenu opens by itself. Running the queued events here, inside the menu's
    // opening, would run whatever a page or a timer queued in the middle of it.
}

void InnerLayer::applySeeThroughLevel(int level)
{
    if (level >= 0 && level < SeeThroughLevels::Count) {
        applyLevel(level);
        return;
    }
    // The design opacity stays and no level is checked, so that closing stores 0. The
    // group's own exclusiveness would keep one checked; unchecking by hand is allowed.
    for (QAction *action : m_commands.levelGroup->actions())
        action->setChecked(false);
}

int InnerLayer::storedLevel() const
{
    return SeeThroughLevels::levelToStore(m_commands.levels[1]->isChecked(),
                                          m_commands.levels[2]->isChecked());
}

void InnerLayer::createInnerWindow()
{
    if (!m_form2)
        m_form2 = new TForm2(m_window);
    m_form2->alignTo(m_window->frameGeometry());
}

void InnerLayer::readInnerPattern(std::optional<int> stored)
{
    if (stored)
        m_form2->Inner = *stored;
    // Any other index checks none: "なし" keeps the check it was built with.
    QAction *checked = nullptr;
    switch (m_form2->Inner) {
    case InnerPattern::None:
        checked = m_commands.none;
        break;
    case InnerPattern::WaterBlue:
        checked = m_commands.waterBlue;
        break;
    case InnerPattern::Pink:
        checked = m_commands.pink;
        break;
    case InnerPattern::DarkBlueStripe:
        checked = m_commands.darkBlueStripe;
        break;
    default:
        break;
    }
    if (checked)
        checked->setChecked(true);
}

void InnerLayer::watchStacking()
{
    // Made the first time the layer shows, not at every start.
    if (m_stackingWatch)
        return;
    m_stackingWatch = new StackingWatch(this);
    connect(m_stackingWatch, &StackingWatch::stackingChanged, this, &InnerLayer::keepInnerWindowRightBelow);
}

void InnerLayer::keepInnerWindowRightBelow()
{
    // While the window is the active one the window manager has raised it (or is about
    // to): the layer belongs right below it. Behind another program's window it stays put.
    if (!m_form2 || !m_form2->isVisible() || !m_window->isVisible() || m_window->isMinimized()
        || !m_window->isActiveWindow())
        return;
    if (WindowHints::liesRightBelow(m_form2, m_window)) {
        m_restacksInVain = 0;
        return;
    }
    // A window manager that keeps something between the two whatever we ask would have us
    // restack for ever: a few tries, then again after the next activation.
    if (m_restacksInVain++ < 3)
        WindowHints::stackBelow(m_form2, m_window);
}

void InnerLayer::showStoredInnerWindow()
{
    // Not if a command has meanwhile shown a pattern or chosen "なし".
    if (!m_form2 || m_form2->Inner <= 0 || m_form2->isVisible())
        return;
    m_form2->alignTo(m_window->frameGeometry());
    watchStacking();
    m_form2->setAttribute(Qt::WA_ShowWithoutActivating);
    m_form2->show();
    m_form2->setAttribute(Qt::WA_ShowWithoutActivating, false);
    // Mapped after the window, it lies on top of it; the window belongs in front.
    if (m_window->isVisible() && !m_window->isMinimized())
        WindowHints::stackBelow(m_form2, m_window);
}

int InnerLayer::closeInnerWindow()
{
    if (!m_form2)
        return InnerPattern::None;
    const int inner = m_form2->Inner;
    m_form2->close();
    delete m_form2;
    m_form2 = nullptr;
    return inner;
}

int InnerLayer::innerPattern() const
{
    return m_form2 ? m_form2->Inner : InnerPattern::None;
}

void InnerLayer::InnerWaterBlueExecute(QObject *)
{
    showInnerPattern(InnerPattern::WaterBlue);
}

void InnerLayer::InnerPinkExecute(QObject *)
{
    showInnerPattern(InnerPattern::Pink);
}

void InnerLayer::InnerDarkBlueStripeExecute(QObject *)
{
    showInnerPattern(InnerPattern::DarkBlueStripe);
}

void InnerLayer::showInnerPattern(int index)
{
    if (!m_form2)
        return;
    // Wherever the window went while the layer was hidden, the layer covers it now.
    m_form2->alignTo(m_window->frameGeometry());
    watchStacking();
    m_form2->showPattern(index);
    if (index != InnerPattern::None)
        tellIfSeeThroughCannotShow();
}

void InnerLayer::InnerNoneExecute(QObject *)
{
    if (m_form2)
        m_form2->hidePattern();
}

void InnerLayer::tellIfSeeThroughCannotShow()
{
    // The level stays set: a compositor that starts later shows it at once. The notice is
    // a widget of the status bar, not its message, which the page's texts replace: it
    // stays (behind them) until a later level or tint finds the desktop compositing.
    const bool canShow = WindowSystem::canShowSeeThrough();
    if (canShow || m_seeThroughNotice) {
        if (canShow && m_seeThroughNotice)
            m_seeThroughNotice->hide();
        return;
    }
    m_seeThroughNotice = new QLabel(tr("透過表示にはコンポジット対応のデスクトップが必要です"), m_statusBar);
    m_seeThroughNotice->setObjectName(QStringLiteral("SeeThroughNotice1"));
    m_statusBar->addWidget(m_seeThroughNotice, 1);
}

void InnerLayer::WMMove()
{
    if (m_form2 && m_form2->isVisible())
        m_form2->alignTo(m_window->frameGeometry());
}

void InnerLayer::FormResize(QObject *)
{
    if (m_form2 && m_form2->isVisible())
        m_form2->alignTo(m_window->frameGeometry());
}

void InnerLayer::followWindowState()
{
    // The layer goes with a minimised window and comes back with it.
    if (m_window->isMinimized() && m_form2->isVisible()) {
        m_form2->hide();
        m_hiddenWithWindow = true;
    } else if (!m_window->isMinimized() && m_hiddenWithWindow) {
        m_hiddenWithWindow = false;
        showStoredInnerWindow();
    }
}

bool InnerLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || !m_form2)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Move:
        WMMove();
        break;
    case QEvent::Resize:
        FormResize(m_window);
        break;
    case QEvent::WindowStateChange:
        followWindowState();
        break;
    case QEvent::ActivationChange:
        // Raised and activated (a click after another program's window): the layer follows
        // at once, so that nothing lies between the two.
        if (m_window->isActiveWindow() && m_form2->isVisible()) {
            m_restacksInVain = 0;
            WindowHints::stackBelow(m_form2, m_window);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
