// The real program on an X display, driven with real X input, on what a new user meets on
// the first day: the window titled after its tab (read from X), a local host typed without
// a scheme reaching the local server, a typed path opening the local page, a site's
// sign-in dialog sending what was typed to a server that checks it, and a typed password
// kept out of the bar.
#include "tests/SignInServer.h"
#include "tests/TestSupport.h"
#include "tests/e2e/Desktop.h"

#include <QElapsedTimer>
#include <QTest>

using namespace TestSupport;
using E2E::named;

class EndToEndFirstDayTest : public QObject
{
    Q_OBJECT

private slots:
    void whatANewUserMeets()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QString start = QStringLiteral("/page?title=Start");
        E2E::Program program(desktop, {server().url(start).toString()});
        QVERIFY2(server().waitForRequest(start, 60000), qPrintable(program.output()));
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY2(!app.isNull(), "the program's accessibility tree did not appear");
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Start..."))).isNull());

        // The title task switchers show, as X has it.
        const QList<quint32> windows = desktop.windowsOf(program.pid());
        QVERIFY(!windows.isEmpty());
        const auto windowTitle = [&] { return desktop.windowTitle(windows.first()); };
        QTRY_COMPARE_WITH_TIMEOUT(windowTitle(), QStringLiteral("Start - Mistpane"), 20000);

        const E2E::Accessible addressBar = desktop.waitFor(app, QStringLiteral("combo box"));
        QVERIFY(!addressBar.isNull());
        const QRect bar = desktop.extents(addressBar);
        const auto typeIntoBar = [&](const QString &text) {
            QElapsedTimer waited;
            waited.start();
            while (!desktop.isEnabled(addressBar) && waited.elapsed() < 20000)
                QTest::qWait(50);
            return desktop.click(bar.center()) && desktop.key(QStringLiteral("ctrl+a")) && desktop.type(text)
                    && desktop.key(QStringLiteral("Return"));
        };

        // "localhost:port/path" goes to the local server, not to the search engine.
        const QString local = QStringLiteral("/page?title=Local");
        QVERIFY(typeIntoBar(QStringLiteral("localhost:%1%2").arg(server().port()).arg(local)));
        QVERIFY2(server().waitForRequest(local), qPrintable(server().requests().join(QLatin1Char(' '))));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Local..."))).isNull());
        QTRY_COMPARE_WITH_TIMEOUT(windowTitle(), QStringLiteral("Local - Mistpane"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.name(addressBar),
                                  QStringLiteral("http://localhost:%1%2").arg(server().port()).arg(local), 20000);

        // A typed path of a local page opens it.
        const QString file = desktop.home() + QStringLiteral("/notes.html");
        QVERIFY(E2E::writeFile(file, "<html><head><title>Filed</title></head><body>notes</body></html>"));
        QVERIFY(typeIntoBar(file));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Filed..."))).isNull());
        QTRY_COMPARE_WITH_TIMEOUT(desktop.name(addressBar), QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded),
                                  20000);

        // A site that asks for a user name and a password: the dialog, typed into as a user
        // types (the user name first, Tab, the password, Return), and the server lets in.
        SignInServer site;
        const QString signIn = QStringLiteral("127.0.0.1:%1/auth").arg(site.port());
        QVERIFY(typeIntoBar(signIn));
        const E2E::Accessible dialog = desktop.waitFor(app, QStringLiteral("dialog"), named(QStringLiteral("認証")));
        QVERIFY2(!dialog.isNull(), qPrintable(desktop.describe(app, 3)));
        QVERIFY(!desktop.waitFor(dialog, QStringLiteral("label"), [&](const QString &name) {
                            return name.contains(QStringLiteral("127.0.0.1:%1").arg(site.port()))
                                    && name.contains(QLatin1String("Mistpane test"))
                                    && name.contains(QStringLiteral("暗号化されていません"));
                        }).isNull());
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isActive(dialog), 20000);
        QVERIFY(desktop.type(QStringLiteral("alice")));
        QVERIFY(desktop.key(QStringLiteral("Tab")));
        QVERIFY(desktop.type(QStringLiteral("s3cret")));
        QVERIFY(desktop.key(QStringLiteral("Return")));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Welcome..."))).isNull());
        QVERIFY(!site.authorizations().isEmpty());
        QCOMPARE(site.authorizations().first(), QByteArray());
        QCOMPARE(site.authorizations().last(), "Basic " + QByteArray("alice:s3cret").toBase64());
        QTRY_COMPARE_WITH_TIMEOUT(windowTitle(), QStringLiteral("Welcome - Mistpane"), 20000);

        // A password typed into an address opens the page, and the bar shows it without.
        const QString withPassword = QStringLiteral("http://bob:hunter2@%1/page?title=Secret").arg(server().hostAndPort());
        QVERIFY(typeIntoBar(withPassword));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Secret..."))).isNull());
        QTRY_COMPARE_WITH_TIMEOUT(desktop.name(addressBar),
                                  QStringLiteral("http://bob@%1/page?title=Secret").arg(server().hostAndPort()), 20000);
        QVERIFY2(!program.output().contains(QLatin1String("hunter2")), qPrintable(program.output()));
        // Nothing went to the search engine on the way.
        QVERIFY2(!program.output().contains(QLatin1String("google")), qPrintable(program.output()));
        std::printf("requests: %s\nauthorizations: %s\nwindow title: %s\n",
                    qPrintable(server().requests().join(QLatin1Char(' '))),
                    site.authorizations().join(' ').constData(), qPrintable(windowTitle()));
    }
};

MISTPANE_TEST_MAIN(EndToEndFirstDayTest)
#include "tst_e2e_firstday.moc"
