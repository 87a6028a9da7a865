/*
 * Switches the window between normal display, full screen of its own and full screen for a page.
 * Each change of mode passes through setMode(), which hides or shows the bars, moves the Escape
 * key between two commands and then tells the window's frame. A page's full screen begins and ends
 * with the tabs' pageFullScreenChanged signal; the commands here only ask the page to leave it.
 */
#include "app/FullScreen.h"

#include "app/Commands.h"
#include "app/KeyTable.h"
#include "app/WindowControls.h"
#include "appearance/WindowFrame.h"
#include "browsing/BrowserTabs.h"
#include "browsing/FindBar.h"
#include "browsing/TabStrip.h"

#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>

FullScreen::FullScreen(QMainWindow *window, const WindowControls &controls, BrowserTabs *tabs,
                       const Commands &commands)
    : QObject(window), m_window(window), m_controls(controls), m_tabs(tabs), m_commands(commands)
{
    setObjectName(QStringLiteral("FullScreen"));
    window->installEventFilter(this);
    commands.bind(Command::FullScreenAction1, this,
                  [this](QObject *sender) { FullScreenAction1Execute(sender); });
    commands.bind(Command::ExitFullScreenAction1, this, [this](QObject *) { m_tabs->exitPageFullScreen(); });
    // A page that leaves full screen brings the bars back even if the window was in full screen
    // before it: Window, Page, then Off. An end reported in another mode is ignored, so it cannot
    // cancel the window's own full screen.
    connect(tabs, &BrowserTabs::pageFullScreenChanged, this, [this](bool fillsScreen) {
        if (fillsScreen) {
            setMode(Mode::Page);
            showNotice();
        } else if (m_mode == Mode::Page) {
            setMode(Mode::Off);
        }
    });
}

void FullScreen::FullScreenAction1Execute(QObject *)
{
    // The mode is not changed here; it follows when the tabs report that the page has left.
    if (m_mode == Mode::Page) {
        m_tabs->exitPageFullScreen();
        return;
    }
    setMode(m_mode == Mode::Off ? Mode::Window : Mode::Off);
}

void FullScreen::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    const bool on = mode != Mode::Off;
    // From Window to Page the bars stay hidden, and only the handling of Escape changes.
    m_controls.topRow()->setVisible(!on);
    m_controls.tabStrip()->setVisible(!on);
    m_controls.statusBar()->setVisible(!on);
    m_controls.findBar()->setAllowed(!on);
    // Escape leaves a page's full screen, and stops a load again afterwards.
    m_commands.get(Command::ExitFullScreenAction1)->setEnabled(mode == Mode::Page);
    // Escape must belong to one enabled action at a time, or Qt finds it ambiguous and runs
    // neither.
    m_commands.keysOf(Command::CancelAction1)
            ->setShortcuts(mode == Mode::Page ? QList<QKeySequence>() : shortcutsOf(Command::CancelAction1));
    if (!on && m_notice)
        m_notice->hide();
    WindowFrame::of(m_window)->setFullScreen(on);
}

void FullScreen::showNotice()
{
    // A page can look like anything, the program's own bars included: the user is told,
    // as the page takes the screen, how to get it back.
    if (!m_notice) {
        m_notice = new QLabel(tr("Esc で全画面表示を終了"), m_window);
        m_notice->setObjectName(QStringLiteral("FullScreenNotice1"));
        m_notice->setAlignment(Qt::AlignCenter);
        m_notice->setStyleSheet(QStringLiteral(
                "QLabel { background: rgba(32, 33, 36, 220); color: white; border-radius: 6px;"
                " padding: 10px 18px; }"));
        m_noticeTimer = new QTimer(this);
        m_noticeTimer->setSingleShot(true);
        connect(m_noticeTimer, &QTimer::timeout, m_notice, &QWidget::hide);
    }
    // The size has to be settled first, as placeNotice() centres by the label's width.
    m_notice->adjustSize();
    placeNotice();
    m_notice->show();
    m_notice->raise();
    // Starting a running timer again restarts it, so a new notice gets its full time.
    m_noticeTimer->start(NoticeMs);
}

void FullScreen::placeNotice()
{
    // Near the top, in the middle, wherever the window's full screen has taken it.
    const QRect area = m_window->rect();
    // In a window 1000 wide, center().x() is 499, so a notice 200 wide starts at x = 399.
    m_notice->move(area.center().x() - m_notice->width() / 2, area.top() + 40);
}

bool FullScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The window may get its new size only after the notice was placed, so a visible notice is
    // centred again. The event itself is passed on.
    if (watched == m_window && event->type() == QEvent::Resize && m_notice && m_notice->isVisible())
        placeNotice();
    return QObject::eventFilter(watched, event);
}
