#include "tests/TestSupport.h"

#include "app/MainUnit.h"
#include "app/SettingsKeys.h"
#include "app/Startup.h"
#include "platform/TChromium.h"
#include "platform/TRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHttpServerResponse>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>

namespace TestSupport {

namespace {

QTemporaryDir *home()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/mistpane-test-XXXXXX"));
    return &dir;
}

class LoopbackOnly : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        const bool web = url.scheme().startsWith(QLatin1String("http"))
                || url.scheme().startsWith(QLatin1String("ws"));
        if (web && url.host() != QLatin1String("127.0.0.1")) {
            blocked.append(url.toString(QUrl::FullyEncoded));
            info.block(true);
        }
    }
    QStringList blocked;
};

LoopbackOnly *interceptor()
{
    static auto *instance = new LoopbackOnly(qApp);
    return instance;
}

QHttpServerResponse page(const QString &title, const QString &body = QString())
{
    return QHttpServerResponse(
            "text/html; charset=utf-8",
            QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                           "</head><body>%2</body></html>")
                    .arg(title.toHtmlEscaped(), body)
                    .toUtf8());
}

} // namespace

void prepareEnvironment()
{
    const QString base = home()->path();
    for (const char *sub : {"config", "data", "cache", "runtime"})
        QDir().mkpath(base + QLatin1Char('/') + QLatin1String(sub));
    QFile::setPermissions(base + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", base.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (base + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (base + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (base + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (base + QStringLiteral("/runtime")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Startup::prepareEngineProcess();
}

QString homeFolder()
{
    return home()->path();
}

QWebEngineProfile *profile()
{
    static QWebEngineProfile *instance = [] {
        const QString appData = Startup::applicationDataFolder();
        Startup::createDataFolders(appData);
        QWebEngineProfile *p =
                Startup::createEngineProfile(Startup::dataFolders(appData).cache, qApp);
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

void clearSettings()
{
    QFile::remove(TRegistry::storageLocation());
}

void storeHomePage(const QString &address)
{
    TRegistry registry;
    registry.openKey(SettingsKeys::Settings, true);
    registry.writeString(SettingsKeys::DefaultURL, address);
    registry.closeKey();
}

LocalServer::LocalServer() : m_server(std::make_unique<QHttpServer>())
{
    m_server->route(QStringLiteral("/page"), [](const QHttpServerRequest &request) {
        const QString title = request.query().queryItemValue(QStringLiteral("title"),
                                                             QUrl::FullyDecoded);
        return page(title, QStringLiteral("<p>%1</p>").arg(title.toHtmlEscaped()));
    });
    m_server->route(QStringLiteral("/links"), [] {
        return page(QStringLiteral("Links"),
                    QStringLiteral("<a id=\"one\" href=\"/page?title=One\" style=\"display:block;"
                                   "font-size:40px\">One</a>"
                                   "<a id=\"two\" href=\"/page?title=Two\">Two</a>"));
    });
    m_server->route(QStringLiteral("/popups"), [] {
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
    m_server->route(QStringLiteral("/posted"), [](const QHttpServerRequest &request) {
        const QString title = (request.method() == QHttpServerRequest::Method::Post
                                       ? QStringLiteral("POST ")
                                       : QStringLiteral("GET "))
                + QString::fromUtf8(request.body());
        return page(title);
    });
    m_port = m_server->listen(QHostAddress::LocalHost, 0);
    if (m_port == 0)
        qFatal("the test server could not listen on 127.0.0.1");
}

LocalServer::~LocalServer() = default;

QUrl LocalServer::url(const QString &pathAndQuery) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(pathAndQuery));
}

QString LocalServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

LocalServer &server()
{
    static LocalServer instance;
    return instance;
}

bool waitForLoad(TChromium *view, const QString &addressPrefix, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        QWebEnginePage *page = view->Browser();
        if (page && !page->isLoading() && page->url().toString().startsWith(addressPrefix))
            return true;
        QTest::qWait(20);
    }
    qWarning() << "still waiting for" << addressPrefix << "; the view shows"
               << view->Browser()->url() << "loading:" << view->Browser()->isLoading();
    return false;
}

std::unique_ptr<TForm1> createWindow(const QStringList &arguments)
{
    auto window = std::make_unique<TForm1>(profile(), arguments);
    window->show();
    return window;
}

} // namespace TestSupport
