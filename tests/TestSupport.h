#pragma once

#include <QHttpServer>
#include <QStringList>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <memory>

class QWebEngineProfile;
class TChromium;
class TForm1;

namespace TestSupport {

// Before the application object: a fresh temporary HOME and XDG folders, the offscreen
// platform unless another is asked for, and the engine's process settings.
void prepareEnvironment();
QString homeFolder();

// The engine profile of the test process; its requests to anything but 127.0.0.1 are
// blocked and recorded, so that no test reaches another host.
QWebEngineProfile *profile();
QStringList blockedRequests();
void clearBlockedRequests();

// Removes the settings store so that a test starts from a first run.
void clearSettings();
void storeHomePage(const QString &address);

// Pages on 127.0.0.1, served for the whole test process:
//   /page?title=T         a page titled T
//   /links                links to /page?title=One and /page?title=Two
//   /popups               a page that opens pop-ups (see the source)
//   /posted               a page titled with the request's method and body
class LocalServer
{
public:
    LocalServer();
    ~LocalServer();
    quint16 port() const { return m_port; }
    QUrl url(const QString &pathAndQuery) const;
    QString hostAndPort() const;

private:
    std::unique_ptr<QHttpServer> m_server;
    quint16 m_port = 0;
};
LocalServer &server();

// Waits until the view has finished loading an address that starts with the given text.
bool waitForLoad(TChromium *view, const QString &addressPrefix, int timeoutMs = 20000);

// A main window on the test profile, deleted at the end of the scope.
std::unique_ptr<TForm1> createWindow(const QStringList &arguments = {});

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
