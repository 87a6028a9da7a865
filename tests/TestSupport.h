#pragma once

#include "app/Command.h"
#include "app/MainUnit.h"
#include "app/WindowParts.h"
#include "browsing/AddressBar.h"
#include "browsing/TabStrip.h"
#include "platform/TChromium.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QPoint>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWebEngineUrlRequestInterceptor>
#include <functional>
#include <memory>

class QAction;
class QTcpServer;
class QTcpSocket;
class QMenu;
class QTabBar;
class QWebEnginePage;
class QWebEngineProfile;
class QWidget;

namespace TestSupport {

// Before the application object: a fresh temporary HOME and XDG folders, the offscreen
// platform unless another is asked for, and the engine's process settings.
void prepareEnvironment();
QString homeFolder();

// What the desktop answers when asked which program opens a file's type (xdg-mime query
// default): every test program starts with ThisProgram, a test viewer of its own.
// NoXdgMime also leaves the machine's other programs off the PATH until another answer.
enum class DesktopAnswer { ThisProgram, NoProgram, NoXdgMime };
void setDesktopAnswer(DesktopAnswer answer);
// XDG_DATA_DIRS as the machine had it, for the parts of a test desktop that are not ours
// (the session bus, the accessibility services, a window manager).
QString machineDataDirs();

// The engine profile of the test process; its requests to anything but 127.0.0.1 are
// blocked and recorded, so that no test reaches another host.
QWebEngineProfile *profile();
QStringList blockedRequests();
void clearBlockedRequests();

// Removes the settings store (file and memory) so that a test starts from a first run.
void clearSettings();
void storeHomePage(const QString &address);

// Pages on 127.0.0.1, served for the whole test process:
//   /page?title=T         a page titled T
//   /fresh?title=T        the same, never kept in a cache: every showing asks for it
//   /links                links to /page?title=One and /page?title=Two
//   /popups               a page that opens pop-ups (see the source)
//   /flood                a page whose flood(n) (also its button, n = 1000) calls
//                         window.open('/page?title=FloodI') for I = 0 to n - 1
//   /posted               a page titled with the request's method and body
//   /dialog?kind=K        a page that asks for /page?title=DialogComing, then opens a
//                         JavaScript alert, confirm or prompt (K), or an alert after every
//                         alert for ever (K = alerts); with another K, no dialog. A file
//                         input covers its top left 400 x 200 pixels.
//   /fullscreen           a page whose button (its top left 400 x 200 pixels) asks for
//                         the whole screen
//   /block                a page with a red block of 200 x 100 pixels at its top left
//   /sections             a page of 100 sections s0 ... s99, each 200 pixels high
//   /slow?title=T&ms=N    a page titled T, answered after N milliseconds (at most 30 s)
// Every request is recorded, in the order it arrived, as its path and query.
class LocalServer
{
public:
    LocalServer();
    ~LocalServer();
    quint16 port() const { return m_port; }
    // The address of a page; "/slow" pages have a port of their own.
    QUrl url(const QString &pathAndQuery) const;
    QString hostAndPort(const QString &pathAndQuery = QString()) const;

    QStringList requests() const { return m_requests; }
    int requestCount(const QString &pathAndQuery) const;
    // Waits until a request for exactly this path and query has arrived.
    bool waitForRequest(const QString &pathAndQuery, int timeoutMs = 30000) const;

private:
    void record(const QHttpServerRequest &request);
    void answerSlowly(QTcpSocket *socket);

    std::unique_ptr<QHttpServer> m_server;
    // Slow pages are answered from a timer: QHttpServer 6.4 crashes when it answers late on
    // a connection the browser has closed meanwhile.
    std::unique_ptr<QTcpServer> m_slowServer;
    quint16 m_port = 0;
    QStringList m_requests;
};
LocalServer &server();

// Waits until the view has finished loading an address that starts with the given text.
bool waitForLoad(TChromium *view, const QString &addressPrefix, int timeoutMs = 20000);

// Runs a script in the page and waits up to a minute for its result; answered tells
// whether the page answered at all.
QVariant runScript(QWebEnginePage *page, const QString &script, bool *answered = nullptr);

// Round trips that show that nothing more is coming, rather than a time waited: every call
// queued on the user-interface thread before this one has run; the page has answered a
// script of its own after everything it sent before (and what that caused has been
// handled).
bool queuedCallsHaveRun(int timeoutMs = 10000);
bool pageHasAnswered(QWebEnginePage *page);

// The resident memory of a process (this one by default), from /proc; 0 when unknown.
qint64 residentKilobytes(qint64 pid = 0);

// Whether the process has a handler of its own for the signal (Linux): the program puts
// its handlers in place once its window exists.
bool catches(qint64 pid, int signalNumber);

// The widget the engine draws a view's page in, which has the keyboard and the mouse when
// the page does.
QWidget *pageWidget(TChromium *view);
// Clicks a page just loaded until done() holds (up to ten clicks, 3 s apart): a click that
// comes before the page takes input (a busy machine) goes nowhere, and a user clicks again.
// False when it never held.
bool clickPageUntil(TChromium *view, const QPoint &position, const std::function<bool()> &done);

// Whether the engine has swapped the view's page out (a discarded tab): its renderer is gone.
bool isDiscarded(const TChromium *view);

// Input as the platform delivers it: every event goes in through the top-level window that
// holds the widget, and the application routes it (mouse events to the widget under the
// point, keys to the focus widget), exactly as for a real mouse and keyboard.
void click(QWidget *widget, const QPoint &position = QPoint(-1, -1),
           Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
void rightClick(QWidget *widget, const QPoint &position = QPoint(-1, -1));
void hover(QWidget *widget, const QPoint &position);
void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
void typeText(QWidget *window, const QString &latin1Text);
// Clicks an entry of a menu that is shown, through the menu's own window.
void chooseMenuEntry(QMenu *menu, QAction *entry);
// Selects a tab by clicking it.
void clickTab(QTabBar *tabBar, int index);
// Types the text into the main window's address bar over what it holds and presses Enter,
// as a user does: once the bar takes keys (not while the tab's page loads).
void browseByTyping(TForm1 &window, const QString &text);

// While it lives, answers every message box that opens (also inside another dialog's own
// loop) by pressing a key in it, Return (its default button) unless told otherwise, and
// keeps the boxes' texts.
class MessageBoxAnswerer
{
public:
    explicit MessageBoxAnswerer(Qt::Key key = Qt::Key_Return);
    ~MessageBoxAnswerer();
    QStringList texts() const { return m_texts; }
    QString allText() const { return m_texts.join(QLatin1Char('\n')); }

private:
    QStringList m_texts;
    std::unique_ptr<QObject> m_poller;
};

// A main window on the test profile, deleted at the end of the scope. The tabs an earlier
// window left in the session file are removed first, so that it opens as a fresh start.
// Its tabs are frozen and discarded by the program's own rules.
std::unique_ptr<TForm1> createWindow(const QStringList &arguments = {});
// The window's parts by their role (the selected tab's view, the address bar, the
// strip, the commands).
inline WindowParts parts(const TForm1 &window)
{
    return WindowParts(window);
}
inline WindowParts parts(const TForm1 *window)
{
    return WindowParts(*window);
}
inline WindowParts parts(const std::unique_ptr<TForm1> &window)
{
    return WindowParts(*window);
}
// Tabs of the window are never frozen or discarded from now on: only for a test that
// must hold the views of many background tabs, and says why.
void keepTabsWhole(TForm1 &window);

} // namespace TestSupport

#define MISTPANE_TEST_MAIN(TestClass)                       \
    int main(int argc, char *argv[])                        \
    {                                                       \
        TestSupport::prepareEnvironment();                  \
        QApplication app(argc, argv);                       \
        app.setAttribute(Qt::AA_Use96Dpi, true);            \
        TestClass test;                                     \
        return QTest::qExec(&test, argc, argv);             \
    }
