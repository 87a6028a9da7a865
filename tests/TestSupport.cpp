#include "tests/TestSupport.h"

#include "browsing/SessionFile.h"
#include "browsing/TabLifecycle.h"
#include "platform/SaveWorker.h"

#include "platform/DataFolders.h"

#include "app/MainUnit.h"
#include "app/Startup.h"
#include "platform/LocalFileConfinement.h"
#include "platform/SettingsKeys.h"
#include "platform/TChromium.h"
#include "platform/TRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QWindow>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHttpServerResponse>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <limits>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>

namespace TestSupport {

namespace {

// The static object makes the folder on the first call and removes it when the process ends. The
// X's become random letters, so test programs running side by side do not share a home.
QTemporaryDir *home()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/mistpane-test-XXXXXX"));
    return &dir;
}

// The program's own rules first: this takes the place of its interceptor on the profile.
class LoopbackOnly : public LocalFileConfinement
{
public:
    using LocalFileConfinement::LocalFileConfinement;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        LocalFileConfinement::interceptRequest(info);
        const QUrl url = info.requestUrl();
        const bool web = url.scheme().startsWith(QLatin1String("http"))
                || url.scheme().startsWith(QLatin1String("ws"));
        if (web && url.host() != QLatin1String("127.0.0.1")) {
            blocked.append(url.toString(QUrl::FullyEncoded));
            info.block(true);
        }
    }
    // Full addresses in the order they were refused; the list grows over the whole process until
    // clearBlockedRequests.
    QStringList blocked;
};

// Owned by the application object, which must therefore exist before the first call.
LoopbackOnly *interceptor()
{
    static auto *instance = new LoopbackOnly(qApp);
    return instance;
}

// The title is escaped here but the body goes in as it is, so a caller escapes any text it puts
// there. Both are filled in by one arg call: a "%2" inside a title stays text and does not swallow
// the body.
QHttpServerResponse page(const QString &title, const QString &body = QString())
{
    return QHttpServerResponse(
            "text/html; charset=utf-8",
            QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                           "</head><body>%2</body></html>")
                    .arg(title.toHtmlEscaped(), body)
                    .toUtf8());
}

QString desktopBin()
{
    return home()->path() + QStringLiteral("/desktop-bin");
}

// Filled by prepareEnvironment before it replaces XDG_DATA_DIRS; empty until then.
QString &savedDataDirs()
{
    static QString dirs;
    return dirs;
}

QByteArray &machinePath()
{
    static QByteArray path;
    return path;
}

// Replaces what the file held. The execute permission is what lets a script be found and started
// through the PATH, and the file is closed first because Linux refuses to run one that is open for
// writing.
void writeTool(const QString &path, const QByteArray &script)
{
    QFile tool(path);
    if (tool.open(QIODevice::WriteOnly | QIODevice::Truncate))
        tool.write(script);
    tool.close();
    tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

QString machineDataDirs()
{
    return savedDataDirs();
}

void setDesktopAnswer(DesktopAnswer answer)
{
    const QString xdgMime = desktopBin() + QStringLiteral("/xdg-mime");
    QFile::remove(xdgMime);
    switch (answer) {
    case DesktopAnswer::ThisProgram:
        // "xdg-mime query default text/html" prints the desktop file that prepareEnvironment
        // wrote, whatever type is asked for; other calls print nothing and still succeed.
        writeTool(xdgMime, "#!/bin/sh\n[ \"$1\" = query ] && [ \"$2\" = default ] "
                           "&& echo mistpane-test-viewer.desktop\nexit 0\n");
        break;
    case DesktopAnswer::NoProgram:
        writeTool(xdgMime, "#!/bin/sh\nexit 0\n");
        break;
    case DesktopAnswer::NoXdgMime:
        // The machine's own tools are out of reach too: only the stand-ins are found.
        qputenv("PATH", QFile::encodeName(desktopBin()));
        // Leaves before the last line, which would put the machine's folders back on the PATH.
        return;
    }
    qputenv("PATH", QFile::encodeName(desktopBin()) + ':' + machinePath());
}

// Call this before the application object is made: Qt reads QT_QPA_PLATFORM while constructing it.
// The steps below also have an order, since the machine's own values must be saved before they are
// replaced.
void prepareEnvironment()
{
    const QString base = home()->path();
    for (const char *sub : {"config", "data", "cache", "runtime"})
        QDir().mkpath(base + QLatin1Char('/') + QLatin1String(sub));
    // A runtime folder has to belong to its user alone; Qt complains about one with wider
    // permissions.
    QFile::setPermissions(base + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", base.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (base + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (base + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (base + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (base + QStringLiteral("/runtime")).toLocal8Bit());
    // The desktop's answers are the test's, whatever the machine has installed: its own
    // xdg-mime and xdg-open come first on the PATH, the application and MIME databases are
    // private folders, and the test viewer is the program for every type to begin with.
    // The MIME database knows one type, the one every file without another is.
    const QString machineDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    // An empty or unset variable stands for these two folders by the XDG convention, so
    // machineDataDirs has a usable list either way.
    savedDataDirs() = machineDirs.isEmpty() ? QStringLiteral("/usr/local/share:/usr/share") : machineDirs;
    qputenv("XDG_DATA_DIRS", QFile::encodeName(base + QStringLiteral("/data-dirs")));
    QDir().mkpath(base + QStringLiteral("/data-dirs/mime/packages"));
    writeTool(base + QStringLiteral("/data-dirs/mime/packages/mistpane-test.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"application/octet-stream\"><comment>data</comment></mime-type>\n"
              "</mime-info>\n");
    QDir().mkpath(desktopBin());
    // Succeeds without doing anything, so an address or file handed to the desktop opens no
    // program on the machine.
    writeTool(desktopBin() + QStringLiteral("/xdg-open"), "#!/bin/sh\nexit 0\n");
    QDir().mkpath(base + QStringLiteral("/data/applications"));
    QFile viewer(base + QStringLiteral("/data/applications/mistpane-test-viewer.desktop"));
    // The viewer runs "true", which ends at once with success whatever file it is given.
    if (viewer.open(QIODevice::WriteOnly | QIODevice::Truncate))
        viewer.write("[Desktop Entry]\nType=Application\nName=Test viewer\nExec=true %f\n");
    viewer.close();
    // Has to come before setDesktopAnswer, which appends this value to the new PATH.
    machinePath() = qgetenv("PATH");
    setDesktopAnswer(DesktopAnswer::ThisProgram);
    // A platform chosen by whoever starts the tests is kept, for example to run them on a real X
    // server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program speaks Japanese unless the desktop speaks English: whatever the machine
    // running the tests speaks, the programs they start speak Japanese.
    qunsetenv("LANGUAGE");
    // LC_ALL outranks LANG and the other LC_ variables, so those can stay as they are. C.UTF-8
    // names no language but keeps text in UTF-8.
    qputenv("LC_ALL", "C.UTF-8");
    Startup::prepareEngineProcess();
}

QString homeFolder()
{
    return home()->path();
}

// Needs the application object and the environment from prepareEnvironment, and is built once, by
// the lambda, on the first call. Windows made by createWindow share it, and with it the cache and
// the list of blocked requests.
QWebEngineProfile *profile()
{
    static QWebEngineProfile *instance = [] {
        const QString appData = DataFolders::applicationDataFolder();
        DataFolders::create(appData);
        QWebEngineProfile *p =
                Startup::createEngineProfile(DataFolders::paths(appData).cache, qApp);
        // A profile holds one interceptor, so this must follow createEngineProfile for the
        // loopback rule to be the one in force.
        p->setUrlRequestInterceptor(interceptor());
        return p;
    }();
    return instance;
}

QStringList blockedRequests()
{
    return interceptor()->blocked;
}

void clearBlockedRequests()
{
    interceptor()->blocked.clear();
}

// The order matters: pending saves finish, the file goes, and only then is the store reloaded, so
// that it finds no old settings to read.
void clearSettings()
{
    TRegistry::waitForSaves(); // a replacement still on its way would bring the file back
    QFile::remove(TRegistry::storageLocation());
    TRegistry::reloadStore();
}

// Waits for the save before returning, so that a program started next can find the address in the
// file.
void storeHomePage(const QString &address)
{
    TRegistry registry;
    registry.openKey(SettingsKeys::Settings, true);
    registry.writeString(SettingsKeys::DefaultURL, address);
    registry.closeKey();
    TRegistry::waitForSaves();
}

// Each route records its request before it answers, so a test can wait for a request by its path
// and query. Port 0 lets the system pick a free port for both servers, which is why tests must
// build addresses with url(). A server that cannot listen ends the test program, as nothing after
// it could work.
LocalServer::LocalServer() : m_server(std::make_unique<QHttpServer>())
{
    m_server->route(QStringLiteral("/page"), [this](const QHttpServerRequest &request) {
        record(request);
        // FullyDecoded turns "%26" back into "&", so a title may hold characters that would
        // otherwise split the query.
        const QString title = request.query().queryItemValue(QStringLiteral("title"),
                                                             QUrl::FullyDecoded);
        return page(title, QStringLiteral("<p>%1</p>").arg(title.toHtmlEscaped()));
    });
    m_server->route(QStringLiteral("/sections"), [this](const QHttpServerRequest &request) {
        record(request);
        QString body;
        // Each section is 200 pixels high without margins, so section N starts at N * 200: "#s10"
        // lies 2000 pixels down and the whole page is 20000 high. One arg call fills both places
        // marked %1.
        for (int i = 0; i < 100; ++i)
            body += QStringLiteral("<section id=\"s%1\" style=\"height:200px;margin:0\">%1</section>").arg(i);
        return page(QStringLiteral("Sections"), QStringLiteral("<style>body{margin:0}</style>") + body);
    });
    m_server->route(QStringLiteral("/fresh"), [this](const QHttpServerRequest &request) {
        record(request);
        const QString title = request.query().queryItemValue(QStringLiteral("title"),
                                                             QUrl::FullyDecoded);
        QHttpServerResponse response = page(title, QStringLiteral("<p>%1</p>").arg(title.toHtmlEscaped()));
        // Keeps the answer out of the engine's cache: visiting the address again has to ask the
        // server again, and the request is recorded once more.
        response.setHeader("Cache-Control", "no-store");
        return response;
    });
    m_server->route(QStringLiteral("/links"), [this](const QHttpServerRequest &request) {
        record(request);
        return page(QStringLiteral("Links"),
                    QStringLiteral("<a id=\"one\" href=\"/page?title=One\" style=\"display:block;"
                                   "font-size:40px\">One</a>"
                                   "<a id=\"two\" href=\"/page?title=Two\">Two</a>"));
    });
    m_server->route(QStringLiteral("/popups"), [this](const QHttpServerRequest &request) {
        record(request);
        // Ways to open a window: a link, a posted form and two script calls. The form arrives at
        // /posted with the body "v=42", so its window gets the title "POST v=42". The script keeps
        // the opened window in window.popup for later scripts to use.
        return page(QStringLiteral("Popups"),
                    QStringLiteral("<a id=\"blank\" target=\"_blank\" href=\"/page?title=Blank\">"
                                   "blank</a>"
                                   "<form id=\"post\" method=\"post\" target=\"_blank\" "
                                   "action=\"/posted\"><input name=\"v\" value=\"42\"></form>"
                                   "<script>function openNamed() {"
                                   "  window.popup = window.open('/page?title=Opened'); }"
                                   "function openEmpty() { window.popup = window.open(); }"
                                   "</script>"));
    });
    m_server->route(QStringLiteral("/flood"), [this](const QHttpServerRequest &request) {
        record(request);
        // The button covers the top left 300 x 200 pixels, so a click at a fixed point hits it.
        // flood returns how many windows it was given, which a test sees when it calls the
        // function by script.
        return page(QStringLiteral("Flood"),
                    QStringLiteral("<button id=\"flood\" onclick=\"flood(1000)\" style=\"position:"
                                   "absolute;left:0;top:0;width:300px;height:200px\">flood</button>"
                                   "<script>function flood(n) { let opened = 0;"
                                   "  for (let i = 0; i < n; ++i)"
                                   "    if (window.open('/page?title=Flood' + i)) ++opened;"
                                   "  return opened; }</script>"));
    });
    m_server->route(QStringLiteral("/dialog"), [this](const QHttpServerRequest &request) {
        record(request);
        const QString kind = request.query().queryItemValue(QStringLiteral("kind"));
        // The braces around the endless loop make it a function body when it is placed after "()
        // =>" below. An unknown or missing kind gives an empty string, and the page then has just
        // its file input.
        const QString open = kind == QLatin1String("confirm") ? QStringLiteral("confirm('?')")
                : kind == QLatin1String("prompt")             ? QStringLiteral("prompt('?', 'x')")
                : kind == QLatin1String("alert")              ? QStringLiteral("alert('!')")
                : kind == QLatin1String("alerts") ? QStringLiteral("{ for (;;) alert('again'); }")
                                                              : QString();
        // An open dialog holds up the page's script, so the page first fetches
        // "/page?title=DialogComing" and opens the dialog after the answer. A test can wait for
        // that request to know that the dialog is about to appear.
        return page(QStringLiteral("Dialog"),
                    QStringLiteral("<input type=\"file\" id=\"file\" style=\"position:absolute;"
                                   "left:0;top:0;width:400px;height:200px\">"
                                   "%1")
                            .arg(open.isEmpty() ? QString()
                                                : QStringLiteral("<script>fetch('/page?title="
                                                                 "DialogComing').then(() => %1);"
                                                                 "</script>")
                                                          .arg(open)));
    });
    m_server->route(QStringLiteral("/fullscreen"), [this](const QHttpServerRequest &request) {
        record(request);
        return page(QStringLiteral("Fullscreen"),
                    QStringLiteral("<button id=\"full\" onclick=\"document.documentElement."
                                   "requestFullscreen()\" style=\"position:absolute;left:0;"
                                   "top:0;width:400px;height:200px\">full</button>"));
    });
    m_server->route(QStringLiteral("/block"), [this](const QHttpServerRequest &request) {
        record(request);
        // A plain red area at a known place, for tests that look at pixels: at scale 1 and
        // unscrolled, (100, 50) is red and (300, 50) is not.
        return page(QStringLiteral("Block"),
                    QStringLiteral("<div style=\"position:absolute;left:0;top:0;width:200px;"
                                   "height:100px;background:#ff0000\"></div>"));
    });
    m_server->route(QStringLiteral("/posted"), [this](const QHttpServerRequest &request) {
        record(request);
        const QString title = (request.method() == QHttpServerRequest::Method::Post
                                       ? QStringLiteral("POST ")
                                       : QStringLiteral("GET "))
                + QString::fromUtf8(request.body());
        return page(title);
    });
    m_port = m_server->listen(QHostAddress::LocalHost, 0);
    if (m_port == 0)
        qFatal("the test server could not listen on 127.0.0.1");

    // This server speaks HTTP by hand, so that an answer can be sent long after its request was
    // read.
    m_slowServer = std::make_unique<QTcpServer>();
    QObject::connect(m_slowServer.get(), &QTcpServer::newConnection, m_slowServer.get(), [this] {
        // One signal may stand for several waiting connections; the loop takes them until none is
        // left.
        while (QTcpSocket *socket = m_slowServer->nextPendingConnection())
            answerSlowly(socket);
    });
    if (!m_slowServer->listen(QHostAddress::LocalHost, 0))
        qFatal("the slow test server could not listen on 127.0.0.1");
}

LocalServer::~LocalServer() = default;

QUrl LocalServer::url(const QString &pathAndQuery) const
{
    return QUrl(QStringLiteral("http://%1%2").arg(hostAndPort(pathAndQuery), pathAndQuery));
}

// Gives one answer per connection and then closes it. Only the request line is read; the headers
// after it are ignored.
void LocalServer::answerSlowly(QTcpSocket *socket)
{
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        // Data may arrive in pieces: until the first line is complete there is nothing to parse,
        // and once it was handled, later pieces (the headers) must not start a second answer.
        if (socket->property("answered").toBool() || !socket->canReadLine())
            return;
        socket->setProperty("answered", true);
        // "GET /slow?title=T&ms=N HTTP/1.1"
        const QList<QByteArray> requestLine = socket->readLine().trimmed().split(' ');
        // For "GET /slow?title=T&ms=500 HTTP/1.1" the second word is the address. value() gives an
        // empty one when the line has no second word, where at() would fail.
        const QUrl url(QString::fromLatin1(requestLine.value(1)));
        // Recorded before the delay, so waitForRequest returns while the page is still loading.
        m_requests.append(url.path() + (url.hasQuery() ? QLatin1Char('?') + url.query() : QString()));
        const QUrlQuery query(url);
        const QString title = query.queryItemValue(QStringLiteral("title"), QUrl::FullyDecoded);
        // A missing or unreadable number counts as 0, and the delay is kept within half a minute:
        // ms=50000 waits 30000, ms=-5 answers at once.
        const int ms = qBound(0, query.queryItemValue(QStringLiteral("ms")).toInt(), 30000);
        // With the socket as context, the timer is dropped if the browser hangs up first and the
        // socket is deleted.
        QTimer::singleShot(ms, socket, [socket, title] {
            const QByteArray body = page(title).data();
            // Content-Length counts the bytes of the UTF-8 body, not its characters; they differ
            // for a Japanese title.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                          "Connection: close\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            // Closes only after the written bytes have gone out.
            socket->disconnectFromHost();
        });
    });
}

// Keeps path and query without host or port, the form in which tests ask for them. A request
// without a query is kept without a question mark.
void LocalServer::record(const QHttpServerRequest &request)
{
    const QUrl url = request.url();
    m_requests.append(url.path() + (url.hasQuery() ? QLatin1Char('?') + url.query() : QString()));
}

// Compares the whole text: "/page" does not count a request for "/page?title=One".
int LocalServer::requestCount(const QString &pathAndQuery) const
{
    return int(m_requests.count(pathAndQuery));
}

// A request that came before the call counts too. The wait runs the event loop, without which the
// servers on this thread could not take the request in.
bool LocalServer::waitForRequest(const QString &pathAndQuery, int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    while (!m_requests.contains(pathAndQuery)) {
        if (timer.elapsed() > timeoutMs) {
            qWarning() << "no request for" << pathAndQuery << "; seen:" << m_requests;
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}

// Addresses starting with "/slow" go to the slow server's port, the others to the main one, so
// tests need not know that there are two.
QString LocalServer::hostAndPort(const QString &pathAndQuery) const
{
    const bool slow = pathAndQuery.startsWith(QLatin1String("/slow"));
    return QStringLiteral("127.0.0.1:%1").arg(slow ? m_slowServer->serverPort() : m_port);
}

LocalServer &server()
{
    static LocalServer instance;
    return instance;
}

// Turns the engine's asynchronous call into a waiting one, for up to a minute. An invalid result
// can mean a script that returned nothing or no answer at all; pass answered to tell them apart.
QVariant runScript(QWebEnginePage *page, const QString &script, bool *answered)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 60000)
        QTest::qWait(10);
    if (answered)
        *answered = done;
    return result;
}

// Qt delivers posted events of equal priority in order, so once this call has run, the queued
// calls posted to this thread before it have run as well.
bool queuedCallsHaveRun(int timeoutMs)
{
    bool ran = false;
    QMetaObject::invokeMethod(qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
    QElapsedTimer timer;
    timer.start();
    while (!ran && timer.elapsed() < timeoutMs)
        QTest::qWait(5);
    return ran;
}

// The script does nothing; its answer shows that the page's process is running and handles
// messages. Draining the queue afterwards lets the program's own reactions to the page finish
// first.
bool pageHasAnswered(QWebEnginePage *page)
{
    bool answered = false;
    runScript(page, QStringLiteral("0"), &answered);
    return answered && queuedCallsHaveRun();
}

// From "VmRSS:    123456 kB" this takes 123456. A pid of 0 means this process; the result is 0
// when the process is gone or its status has no such line.
qint64 residentKilobytes(qint64 pid)
{
    QFile status(pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// SigCgt is a hexadecimal mask in which signal n has bit n - 1. For SIGTERM (15), a mask of 4000
// shifted right by 14 leaves 1: the process has a handler. An ignored signal does not count, as
// Linux lists those in another mask.
bool catches(qint64 pid, int signalNumber)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1;
    }
    return false;
}

bool waitForLoad(TChromium *view, const QString &addressPrefix, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        QWebEnginePage *page = view->Browser();
        // Both conditions are needed: just after a navigation starts, the old page may still look
        // finished, and the new address may show while its page is still loading.
        if (page && !page->isLoading() && page->url().toString().startsWith(addressPrefix))
            return true;
        QTest::qWait(20);
    }
    qWarning() << "still waiting for" << addressPrefix << "; the view shows"
               << view->Browser()->url() << "loading:" << view->Browser()->isLoading();
    return false;
}

namespace {

// Rewrites position in place, from the widget's coordinates to those of its top-level window. The
// result is null while that window has no native window, which callers check.
QWindow *windowOf(QWidget *widget, QPoint *position)
{
    QWidget *top = widget->window();
    if (position)
        *position = widget->mapTo(top, *position);
    return top->windowHandle();
}

} // namespace

// The point (-1, -1) stands for the widget's centre. The event goes to the window and not straight
// to the widget, so Qt picks the receiver as it does for a real mouse. A failed check marks the
// test as failed but returns only from this function; the caller goes on.
void click(QWidget *widget, const QPoint &position, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers)
{
    QVERIFY2(widget, "no widget to click");
    QPoint point = position == QPoint(-1, -1) ? widget->rect().center() : position;
    QWindow *window = windowOf(widget, &point);
    QVERIFY2(window, "the widget is in no shown window");
    QTest::mouseClick(window, button, modifiers, point);
}

void rightClick(QWidget *widget, const QPoint &position)
{
    click(widget, position, Qt::RightButton);
}

// Takes the position as given: unlike in click, (-1, -1) does not mean the centre here.
void hover(QWidget *widget, const QPoint &position)
{
    QPoint point = position;
    QWindow *window = windowOf(widget, &point);
    QVERIFY2(window, "the widget is in no shown window");
    QTest::mouseMove(window, point);
}

// Any widget of the window will do as the first argument: the key goes to whichever widget has the
// focus, so a test sets the focus first.
void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window->window()->windowHandle(), key, modifiers);
}

// Works for Latin-1 text only, since toLatin1 gives 0 for other characters.
void typeText(QWidget *window, const QString &latin1Text)
{
    for (const QChar character : latin1Text)
        QTest::keyClick(window->window()->windowHandle(), character.toLatin1());
}

void chooseMenuEntry(QMenu *menu, QAction *entry)
{
    // Menus often open from a queued call or a timer, so give it time to appear before asking
    // where the entry lies.
    QTRY_VERIFY(menu->isVisible());
    const QRect geometry = menu->actionGeometry(entry);
    QVERIFY2(geometry.isValid(), "the entry is not in the menu");
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, geometry.center());
}

void clickTab(QTabBar *tabBar, int index)
{
    click(tabBar, tabBar->tabRect(index).center());
}

void browseByTyping(TForm1 &window, const QString &text)
{
    // The bar takes no keys while the tab's page is still loading: a user waits for it.
    QLineEdit *bar = parts(window).addressBar()->lineEdit();
    if (!QTest::qWaitFor([bar] { return bar->isEnabled(); }, 20000))
        qWarning("browseByTyping: the address bar stayed disabled");
    // The click gives the bar the focus that the keys below depend on, and Ctrl+A selects the old
    // address so that the typed text replaces it.
    click(bar);
    pressKey(&window, Qt::Key_A, Qt::ControlModifier);
    typeText(&window, text);
    pressKey(&window, Qt::Key_Return);
}

// Create it before the step that shows a box: the timer also ticks inside the loop of a modal box,
// where the test's own code is held up. Each box's text is kept once, even when its key has to be
// pressed several times.
MessageBoxAnswerer::MessageBoxAnswerer(Qt::Key key) : m_poller(std::make_unique<QTimer>())
{
    auto *timer = static_cast<QTimer *>(m_poller.get());
    QObject::connect(timer, &QTimer::timeout, timer, [this, key] {
        // Only the box on top takes keys: a box under another one (a message shown from
        // inside another's loop) is answered once it is on top again. A key that went
        // nowhere (the box not yet ready) is pressed again.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (!box->property("answered").toBool()) {
            box->setProperty("answered", true);
            m_texts.append(box->text());
        }
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // A box not pressed yet has no such property, which reads as 0, so its first key goes out
        // at once; further ones follow at least 250 ms apart while it stays open.
        if (now - box->property("pressedAt").toLongLong() < 250)
            return;
        box->setProperty("pressedAt", now);
        // From a timer of its own: the key may start a loop in which this one would not tick.
        QTimer::singleShot(0, box, [box, key] { QTest::keyClick(box->windowHandle(), key); });
    });
    timer->start(20);
}

MessageBoxAnswerer::~MessageBoxAnswerer() = default;

// The web view passes its focus to an inner widget that takes the input; until there is one, the
// view itself has to do.
QWidget *pageWidget(TChromium *view)
{
    return view->focusProxy() ? view->focusProxy() : view;
}

// Waits until the page answers, then clicks up to ten times with three seconds for each, about
// half a minute in all. The condition is first tested after a click, and a slow page may get
// several, so the clicked action must bear repeating.
bool clickPageUntil(TChromium *view, const QPoint &position, const std::function<bool()> &done)
{
    if (!pageHasAnswered(view->Browser()))
        return false;
    for (int tries = 0; tries < 10; ++tries) {
        click(pageWidget(view), position);
        if (QTest::qWaitFor(done, 3000))
            return true;
    }
    return false;
}

// Asks for the state and for the absence of a renderer process, so a tab counts only once its
// memory can have been given back. No view gives false.
bool isDiscarded(const TChromium *view)
{
    return view && view->Browser()->lifecycleState() == QWebEnginePage::LifecycleState::Discarded
            && view->Browser()->renderProcessPid() == 0;
}

// Raises both limits far beyond a test's reach; 1 << 20 is 1048576. It applies to this window
// alone, so call it for each new one that needs it.
void keepTabsWhole(TForm1 &window)
{
    parts(window).lifecycle()->setRules({std::numeric_limits<qint64>::max() / 2, 1 << 20});
}

// The wait for the save worker comes before the removal, or a session still being written could
// put the file back. A window that does not become active gets a warning and is returned all the
// same; the caller owns it.
std::unique_ptr<TForm1> createWindow(const QStringList &arguments)
{
    // An earlier window of this test never closed normally: its tabs are not this one's.
    SaveWorker::shared().waitForAll();
    QFile::remove(SessionFile::path());
    // The tab lifecycle runs by its own rules, as for a user.
    auto window = std::make_unique<TForm1>(profile(), arguments);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the main window did not become active");
    return window;
}

} // namespace TestSupport
