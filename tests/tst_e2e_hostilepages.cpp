// The real program on an X display against pages and files made to stop it: a page that
// names a local file or one of the engine's debug pages for a pop-up, a kept session on a
// debug page with a damaged history, a start killed right after it restored its tabs, and
// a page that opens alert after alert.
#include "tests/TestSupport.h"
#include "tests/e2e/Desktop.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHttpServer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>

#include <csignal>

using namespace TestSupport;

namespace {

// Pages of the attacker's, on 127.0.0.1:
//   /popup?target=T   its whole body a link to T whose click calls window.open() without
//                     an address (the pop-up then goes to the link under the mouse), and
//                     then titles the page "Clicked"
//   /alerts           an alert after every alert, a thousand times, then the title "Done"
class HostileServer
{
public:
    HostileServer()
    {
        m_server.route(QStringLiteral("/popup"), [](const QHttpServerRequest &request) {
            const QString target = QUrlQuery(request.url()).queryItemValue(
                    QStringLiteral("target"), QUrl::FullyDecoded);
            return QHttpServerResponse(
                    "text/html",
                    QStringLiteral("<!DOCTYPE html><title>Hostile</title><a id=\"a\" href=\"%1\" "
                                   "style=\"position:fixed;inset:0\">here</a><script>"
                                   "document.getElementById('a').onclick = (e) => {"
                                   " e.preventDefault(); window.open();"
                                   " document.title = 'Clicked'; };</script>")
                            .arg(target.toHtmlEscaped())
                            .toUtf8());
        });
        m_server.route(QStringLiteral("/alerts"), [] {
            return QHttpServerResponse(
                    "text/html",
                    QByteArrayLiteral("<!DOCTYPE html><title>Alerts</title><script>"
                                      "setTimeout(() => { for (let i = 0; i < 1000; ++i) "
                                      "alert('again ' + i); document.title = 'Done'; }, 0);"
                                      "</script>"));
        });
        m_port = m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString url(const QString &pathAndQuery) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(pathAndQuery);
    }

private:
    QHttpServer m_server;
    quint16 m_port = 0;
};

HostileServer &hostile()
{
    static HostileServer server;
    return server;
}

QString dataFolder(const E2E::Desktop &desktop)
{
    return desktop.home() + QStringLiteral("/data/Tessaloft/Mistpane");
}

int pageTabCount(const E2E::Desktop &desktop, const E2E::Accessible &app)
{
    // The tab strip's tabs, as assistive tools list them.
    const E2E::Accessible strip = desktop.find(app, QStringLiteral("page tab list"));
    if (strip.isNull())
        return -1;
    int tabs = 0;
    for (const E2E::Accessible &child : desktop.children(strip))
        tabs += desktop.role(child) == QLatin1String("page tab");
    return tabs;
}

} // namespace

class EndToEndHostilePagesTest : public QObject
{
    Q_OBJECT

private slots:
    void aPopUpOpensOnlyWhereThePageCouldGo_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a web page (the way it is meant)") << "WEB" << true;
        QTest::newRow("a local page in Downloads") << "SECRET" << false;
        QTest::newRow("a local system file") << "file:///etc/passwd" << false;
        QTest::newRow("the engine's crash page") << "chrome://inducebrowsercrashforrealz" << false;
        QTest::newRow("the engine's hang page") << "chrome://delayeduithreadhang" << false;
    }

    void aPopUpOpensOnlyWhereThePageCouldGo()
    {
        QFETCH(QString, target);
        QFETCH(bool, opens);
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QString secret = desktop.home() + QStringLiteral("/Downloads/secret.html");
        QVERIFY(E2E::writeFile(secret, "<!DOCTYPE html><title>Secret</title>private"));
        if (target == QLatin1String("SECRET"))
            target = QUrl::fromLocalFile(secret).toString(QUrl::FullyEncoded);
        else if (target == QLatin1String("WEB"))
            target = server().url(QStringLiteral("/page?title=Web")).toString();
        const QString page = hostile().url(QStringLiteral("/popup?target=")
                                           + QString::fromLatin1(QUrl::toPercentEncoding(target)));
        E2E::Program program(desktop, {page});
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY2(!app.isNull(), qPrintable(program.output()));
        QVERIFY2(!desktop.waitFor(app, QStringLiteral("page tab"), [](const QString &name) {
                             return name.startsWith(QLatin1String("Hostile"));
                         }).isNull(),
                 qPrintable(desktop.describe(app)));
        const E2E::Accessible view = desktop.waitFor(app, QStringLiteral("layered pane"));
        QVERIFY(!view.isNull());
        // The link under the mouse first, as a user's pointer moves onto it.
        const QPoint middle = desktop.extents(view).center();
        QVERIFY(desktop.xdotool({QStringLiteral("mousemove"), QString::number(middle.x() - 20),
                                 QString::number(middle.y())}));
        QVERIFY(desktop.click(middle));
        QVERIFY2(!desktop.waitFor(app, QStringLiteral("page tab"), [](const QString &name) {
                             return name.startsWith(QLatin1String("Clicked"));
                         }).isNull(),
                 qPrintable(desktop.describe(app) + program.output()));
        if (opens) {
            QVERIFY2(!desktop.waitFor(app, QStringLiteral("page tab"), [](const QString &name) {
                                 return name.startsWith(QLatin1String("Web"));
                             }).isNull(),
                     qPrintable(desktop.describe(app)));
            QCOMPARE(pageTabCount(desktop, app), 2);
        } else {
            // The page's title came after its window.open() call, and a pop-up is given its
            // tab before anything loads in it: a tab would be there by now.
            QCOMPARE(pageTabCount(desktop, app), 1);
            QVERIFY(desktop.find(app, QStringLiteral("page tab"), [](const QString &name) {
                               return name.startsWith(QLatin1String("Secret"));
                           }).isNull());
        }
        // Still there, and it ends as asked.
        QCOMPARE(::kill(pid_t(program.pid()), SIGTERM), 0);
        QVERIFY2(program.waitForExit(30000), qPrintable(program.diagnosis()));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    // A kept session whose selected tab is the engine's hang page and whose other tab's
    // history says it holds -1 entries: two starts in a row come up, with the web tab.
    void aDamagedSessionStartsTwice()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        QByteArray minusOne;
        {
            QDataStream out(&minusOne, QIODevice::WriteOnly);
            out << qint32(4) << qint32(-1) << qint32(0);
        }
        const QString web = server().url(QStringLiteral("/page?title=Kept")).toString();
        const QJsonObject session{
                {QStringLiteral("version"), 1},
                {QStringLiteral("closedNormally"), false},
                {QStringLiteral("selected"), 1},
                {QStringLiteral("tabs"),
                 QJsonArray{QJsonObject{{QStringLiteral("address"), web},
                                        {QStringLiteral("title"), QStringLiteral("Kept")},
                                        {QStringLiteral("history"), QString::fromLatin1(minusOne.toBase64())}},
                            QJsonObject{{QStringLiteral("address"), QStringLiteral("chrome://delayeduithreadhang")},
                                        {QStringLiteral("title"), QStringLiteral("Hang")}}}}};
        for (int start = 1; start <= 2; ++start) {
            QVERIFY(E2E::writeFile(dataFolder(desktop) + QStringLiteral("/Session.json"),
                                   QJsonDocument(session).toJson()));
            E2E::Program program(desktop, {});
            const E2E::Accessible app = desktop.application(program.pid());
            QVERIFY2(!app.isNull(), qPrintable(program.output()));
            QVERIFY2(!desktop.waitFor(app, QStringLiteral("page tab"), [](const QString &name) {
                                 return name.startsWith(QLatin1String("Kept"));
                             }).isNull(),
                     qPrintable(desktop.describe(app) + program.output()));
            QCOMPARE(pageTabCount(desktop, app), 1);
            // The history that could not be restored is told.
            const E2E::Accessible told = desktop.waitFor(app, QStringLiteral("alert message"));
            QVERIFY2(!told.isNull(), qPrintable(desktop.describe(app)));
            QVERIFY(desktop.key(QStringLiteral("Return")));
            QCOMPARE(::kill(pid_t(program.pid()), SIGTERM), 0);
            QVERIFY2(program.waitForExit(30000), qPrintable(program.diagnosis()));
            QCOMPARE(program.exitCode(), 0);
        }
    }

    // A start killed right after it restored its tabs (as a page that crashes it would):
    // the next start opens the home page and offers the tabs, which a click brings back.
    void aStartKilledAfterRestoringOnlyOffersTheTabsNextTime()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QString kept = server().url(QStringLiteral("/page?title=KeptToOffer")).toString();
        const QJsonObject session{
                {QStringLiteral("version"), 1},
                {QStringLiteral("tabs"), QJsonArray{QJsonObject{{QStringLiteral("address"), kept},
                                                                {QStringLiteral("title"), QStringLiteral("KeptToOffer")}}}}};
        QVERIFY(E2E::writeFile(dataFolder(desktop) + QStringLiteral("/Session.json"),
                               QJsonDocument(session).toJson()));
        {
            E2E::Program first(desktop, {});
            const E2E::Accessible app = desktop.application(first.pid());
            QVERIFY2(!app.isNull(), qPrintable(first.output()));
            // Its page asked for (the caption alone is the kept title), then killed.
            QVERIFY2(server().waitForRequest(QStringLiteral("/page?title=KeptToOffer")), qPrintable(first.output()));
            QCOMPARE(::kill(pid_t(first.pid()), SIGKILL), 0);
            QVERIFY(first.waitForExit(30000));
        }
        const int keptRequests = server().requestCount(QStringLiteral("/page?title=KeptToOffer"));
        E2E::Program second(desktop, {server().url(QStringLiteral("/page?title=Fresh")).toString()});
        const E2E::Accessible app = desktop.application(second.pid());
        QVERIFY2(!app.isNull(), qPrintable(second.output()));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), [](const QString &name) {
                            return name.startsWith(QLatin1String("Fresh"));
                        }).isNull());
        const E2E::Accessible offer = desktop.waitFor(app, QStringLiteral("push button"), [](const QString &name) {
            return name == QStringLiteral("前回のタブを復元");
        });
        QVERIFY2(!offer.isNull(), qPrintable(desktop.describe(app)));
        QCOMPARE(pageTabCount(desktop, app), 1);
        QCOMPARE(server().requestCount(QStringLiteral("/page?title=KeptToOffer")), keptRequests);
        QVERIFY(desktop.click(desktop.extents(offer).center()));
        QVERIFY2(!desktop.waitFor(app, QStringLiteral("page tab"), [](const QString &name) {
                             return name.startsWith(QLatin1String("KeptToOffer"));
                         }).isNull(),
                 qPrintable(desktop.describe(app)));
        QCOMPARE(pageTabCount(desktop, app), 2);
    }

    // A settings file the program cannot read is kept aside and told in the window at the
    // start, as the bookmark file's is; the start's first reading of it must not drop that.
    void anUnreadableSettingsFileIsToldAtTheStart_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("this is not JSON {");
        QTest::newRow("larger than the bound") << QByteArray(5 * 1024 * 1024, ' ');
    }

    void anUnreadableSettingsFileIsToldAtTheStart()
    {
        QFETCH(QByteArray, content);
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        QVERIFY(E2E::writeFile(desktop.storePath(), content));
        E2E::Program program(desktop, {server().url(QStringLiteral("/page?title=Start")).toString()});
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY2(!app.isNull(), qPrintable(program.output()));
        const E2E::Accessible told = desktop.waitFor(app, QStringLiteral("alert message"));
        QVERIFY2(!told.isNull(), qPrintable(desktop.describe(app) + program.output()));
        const QString text = desktop.describe(told);
        QVERIFY2(text.contains(QStringLiteral("Mistpane.json.unreadable-")), qPrintable(text));
        const QStringList aside = QDir(QFileInfo(desktop.storePath()).path())
                                          .entryList({QStringLiteral("Mistpane.json.unreadable-*")});
        QCOMPARE(aside.size(), 1);
    }

    // A page that opens an alert as soon as one closes: from the second on, the alert lets
    // the user silence the page; and a signal ends the program however many it would open.
    void anAlertLoopHoldsNeitherTheUserNorTheProgram()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        {
            E2E::Program program(desktop, {hostile().url(QStringLiteral("/alerts"))});
            const E2E::Accessible app = desktop.application(program.pid());
            QVERIFY2(!app.isNull(), qPrintable(program.output()));
            QVERIFY(!desktop.waitFor(app, QStringLiteral("alert message")).isNull());
            QVERIFY(desktop.key(QStringLiteral("Return")));
            // The second offers to stop them.
            const E2E::Accessible silence = desktop.waitFor(app, QStringLiteral("check box"), [](const QString &name) {
                return name == QStringLiteral("このページにこれ以上ダイアログを作成させない");
            });
            QVERIFY2(!silence.isNull(), qPrintable(desktop.describe(app)));
            QVERIFY(desktop.click(desktop.extents(silence).center()));
            QVERIFY(desktop.key(QStringLiteral("Return")));
            QVERIFY2(!desktop.waitFor(app, QStringLiteral("page tab"), [](const QString &name) {
                                 return name.startsWith(QLatin1String("Done"));
                             }).isNull(),
                     qPrintable(desktop.describe(app)));
            QVERIFY(desktop.find(app, QStringLiteral("alert message")).isNull());
        }
        E2E::Program program(desktop, {hostile().url(QStringLiteral("/alerts"))});
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY2(!app.isNull(), qPrintable(program.output()));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("alert message")).isNull());
        QElapsedTimer ending;
        ending.start();
        QCOMPARE(::kill(pid_t(program.pid()), SIGTERM), 0);
        QVERIFY2(program.waitForExit(30000), qPrintable(program.diagnosis()));
        qInfo("ended %lld ms after the signal", ending.elapsed());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

MISTPANE_TEST_MAIN(EndToEndHostilePagesTest)
#include "tst_e2e_hostilepages.moc"
