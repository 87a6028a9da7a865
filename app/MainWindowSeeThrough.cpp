// The main window's see-through levels and its inner layer window.
#include "app/MainUnit.h"

#include "appearance/InnerPattern.h"
#include "appearance/SeeThroughLevels.h"
#include "appearance/TForm2.h"
#include "platform/StackingWatch.h"
#include "platform/WindowHints.h"
#include "platform/WindowSystem.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QMoveEvent>
#include <QStatusBar>
#include <QResizeEvent>

namespace {

void applyLevel(TForm1 &form, QAction *action, int level)
{
    form.AlphaBlendValue = SeeThroughLevels::alphaBlendValue(level);
    form.setWindowOpacity(form.AlphaBlendValue / 255.0);
    action->setChecked(true);
}

QAction *innerAction(const TForm1 &form, int index)
{
    switch (index) {
    case InnerPattern::None:
        return form.InnerNone;
    case InnerPattern::WaterBlue:
        return form.InnerWaterBlue;
    case InnerPattern::Pink:
        return form.InnerPink;
    case InnerPattern::DarkBlueStripe:
        return form.InnerDarkBlueStripe;
    default:
        return nullptr;
    }
}

} // namespace

void TForm1::ActionSuke1Execute(QObject *)
{
    applyLevel(*this, ActionSuke1, 0);
    tellIfSeeThroughCannotShow();
}

void TForm1::ActionSuke2Execute(QObject *)
{
    applyLevel(*this, ActionSuke2, 1);
    tellIfSeeThroughCannotShow();
}

void TForm1::ActionSuke3Execute(QObject *)
{
    applyLevel(*this, ActionSuke3, 2);
    tellIfSeeThroughCannotShow();
}

void TForm1::ActionSukeGuaiExecute(QObject *)
{
    QCoreApplication::processEvents();
}

void TForm1::applySeeThroughLevel()
{
    switch (storedSeeThroughLevel()) {
    case 0:
        ActionSuke1Execute(this);
        break;
    case 1:
        ActionSuke2Execute(this);
        break;
    case 2:
        ActionSuke3Execute(this);
        break;
    default:
        // The design opacity stays and no level is checked, so that closing stores 0. The
        // group's own exclusiveness would keep one checked; unchecking by hand is allowed.
        for (QAction *level : SukeGroup->actions())
            level->setChecked(false);
        break;
    }
}

void TForm1::createInnerWindow()
{
    if (!Form2)
        Form2 = new TForm2(this);
    Form2->alignTo(frameGeometry());
}

void TForm1::watchStacking()
{
    // Made the first time the layer shows, not at every start.
    if (m_stackingWatch)
        return;
    m_stackingWatch = new StackingWatch(this);
    connect(m_stackingWatch, &StackingWatch::stackingChanged, this, &TForm1::keepInnerWindowRightBelow);
}

void TForm1::keepInnerWindowRightBelow()
{
    // While this window is the active one the window manager has raised it (or is about
    // to): the layer belongs right below it. Behind another program's window it stays put.
    if (!Form2 || !Form2->isVisible() || !isVisible() || isMinimized() || !isActiveWindow())
        return;
    if (WindowHints::liesRightBelow(Form2, this)) {
        m_restacksInVain = 0;
        return;
    }
    // A window manager that keeps something between the two whatever we ask would have us
    // restack for ever: a few tries, then again after the next activation.
    if (m_restacksInVain++ < 3)
        WindowHints::stackBelow(Form2, this);
}

void TForm1::readInnerPattern()
{
    if (const std::optional<int> stored = storedInnerPattern())
        Form2->Inner = *stored;
    // Any other index checks none: "なし" keeps the check it was built with.
    if (QAction *action = innerAction(*this, Form2->Inner))
        action->setChecked(true);
}

void TForm1::showStoredInnerWindow()
{
    // Not if a command has meanwhile shown a pattern or chosen "なし".
    if (!Form2 || Form2->Inner <= 0 || Form2->isVisible())
        return;
    Form2->alignTo(frameGeometry());
    watchStacking();
    Form2->setAttribute(Qt::WA_ShowWithoutActivating);
    Form2->show();
    Form2->setAttribute(Qt::WA_ShowWithoutActivating, false);
    // Mapped after this window, it lies on top of it; this window belongs in front.
    if (isVisible() && !isMinimized())
        WindowHints::stackBelow(Form2, this);
}

int TForm1::closeInnerWindow()
{
    if (!Form2)
        return InnerPattern::None;
    const int inner = Form2->Inner;
    Form2->close();
    delete Form2;
    Form2 = nullptr;
    return inner;
}

void TForm1::InnerWaterBlueExecute(QObject *)
{
    showInnerPattern(InnerPattern::WaterBlue);
}

void TForm1::InnerPinkExecute(QObject *)
{
    showInnerPattern(InnerPattern::Pink);
}

void TForm1::InnerDarkBlueStripeExecute(QObject *)
{
    showInnerPattern(InnerPattern::DarkBlueStripe);
}

void TForm1::showInnerPattern(int index)
{
    if (!Form2)
        return;
    // Wherever the window went while the layer was hidden, the layer covers it now.
    Form2->alignTo(frameGeometry());
    watchStacking();
    Form2->showPattern(index);
    if (index != InnerPattern::None)
        tellIfSeeThroughCannotShow();
}

void TForm1::tellIfSeeThroughCannotShow()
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
    m_seeThroughNotice = new QLabel(tr("透過表示にはコンポジット対応のデスクトップが必要です"), StatusBar1);
    m_seeThroughNotice->setObjectName(QStringLiteral("SeeThroughNotice1"));
    StatusBar1->addWidget(m_seeThroughNotice, 1);
}

void TForm1::InnerNoneExecute(QObject *)
{
    if (Form2)
        Form2->hidePattern();
}

void TForm1::WMMove()
{
    if (Form2 && Form2->isVisible())
        Form2->alignTo(frameGeometry());
}

void TForm1::FormResize(QObject *)
{
    if (Form2 && Form2->isVisible())
        Form2->alignTo(frameGeometry());
}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (!Form2)
        return;
    if (event->type() == QEvent::WindowStateChange) {
        // The layer goes with a minimised window and comes back with it.
        if (isMinimized() && Form2->isVisible()) {
            Form2->hide();
            m_innerHiddenWithWindow = true;
        } else if (!isMinimized() && m_innerHiddenWithWindow) {
            m_innerHiddenWithWindow = false;
            showStoredInnerWindow();
        }
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow() && Form2->isVisible()) {
        // Raised and activated (a click after another program's window): the layer follows
        // at once, so that nothing lies between the two.
        m_restacksInVain = 0;
        WindowHints::stackBelow(Form2, this);
    }
}

void TForm1::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    WMMove();
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize(this);
}
