// Full screen: F11 for the window, and a page's own request (a video). The caption bar,
// the tool bars, the tab strip, the find bar and the status bar make way; the see-through
// level and the inner layer stay as they are.
#include "app/MainUnit.h"

#include "app/KeyTable.h"
#include "appearance/WindowFrame.h"
#include "browsing/FindBar.h"

#include <QAction>
#include <QStatusBar>
#include <QTabBar>

void TForm1::FullScreenAction1Execute(QObject *)
{
    if (m_fullScreen == FullScreen::Page) {
        // The page leaves first; its request to leave ends the full screen.
        if (TChromium *view = GetChromium(TabSet1->currentIndex()))
            view->Browser()->triggerAction(QWebEnginePage::ExitFullScreen);
        return;
    }
    setFullScreen(m_fullScreen == FullScreen::Off ? FullScreen::Window : FullScreen::Off);
}

void TForm1::pageFullScreenRequested(TChromium *view, QWebEngineFullScreenRequest request)
{
    if (request.toggleOn() && view != GetChromium(TabSet1->currentIndex())) {
        request.reject();
        return;
    }
    request.accept();
    setFullScreen(request.toggleOn() ? FullScreen::Page : FullScreen::Off);
}

void TForm1::setFullScreen(FullScreen mode)
{
    if (mode == m_fullScreen)
        return;
    const bool wasOn = m_fullScreen != FullScreen::Off;
    m_fullScreen = mode;
    const bool on = mode != FullScreen::Off;
    m_topRow->setVisible(!on);
    TabSet1->setVisible(!on);
    StatusBar1->setVisible(!on);
    if (on && !wasOn) {
        m_findBarBeforeFullScreen = m_findBar->isVisible();
        m_findBar->hide();
    } else if (!on) {
        m_findBar->setVisible(m_findBarBeforeFullScreen);
    }
    // Escape leaves a page's full screen, and stops a load again afterwards.
    ExitFullScreenAction1->setEnabled(mode == FullScreen::Page);
    if (auto *stopKeys = findChild<QAction *>(QStringLiteral("CancelAction1Keys")))
        stopKeys->setShortcuts(mode == FullScreen::Page ? QList<QKeySequence>()
                                                        : shortcutsOf("CancelAction1"));
    WindowFrame::of(this)->setFullScreen(on);
}
