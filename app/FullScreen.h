#pragma once

#include <QObject>

class BrowserTabs;
class Commands;
class QLabel;
class QMainWindow;
class QTimer;
class WindowControls;

// Full screen: F11 for the window, and a page's own request (a video). The caption bar,
// the tool bars, the tab strip, the find bar and the status bar make way; the see-through
// level and the inner layer stay as they are. A page's full screen is its tab's: it ends
// when that tab is closed, left or discarded, and on Escape, with a few seconds' notice
// when it begins that Escape ends it.
class FullScreen : public QObject
{
    Q_OBJECT
public:
    FullScreen(QMainWindow *window, const WindowControls &controls, BrowserTabs *tabs,
               const Commands &commands);

    enum class Mode { Off, Window, Page };
    Mode mode() const { return m_mode; }

    void FullScreenAction1Execute(QObject *Sender);

    // How long the notice shows.
    static constexpr int NoticeMs = 4000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setMode(Mode mode);
    void showNotice();
    void placeNotice();

    QMainWindow *m_window;
    const WindowControls &m_controls;
    BrowserTabs *m_tabs;
    const Commands &m_commands;
    Mode m_mode = Mode::Off;
    QLabel *m_notice = nullptr;
    QTimer *m_noticeTimer = nullptr;
};
