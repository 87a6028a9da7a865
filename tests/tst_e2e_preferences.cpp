// The real program on an X display, driven with real X input: "設定…" in the settings menu
// opens the preferences; the search engine chosen there is where a typed word goes, and
// with "the tabs of the last run" three tabs come back after a normal close.
#include "tests/TestSupport.h"
#include "tests/e2e/Desktop.h"

#include <QTest>

using namespace TestSupport;
using E2E::named;

class EndToEndPreferencesTest : public QObject
{
    Q_OBJECT

private slots:
    void theEngineAndTheLastRunsTabsChosenInThePreferences()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QString home = QStringLiteral("/page?title=Home");
        QVERIFY(desktop.writeStoredText(QStringLiteral("DefaultURL"), server().url(home).toString()));
        // The caption of the search's tab is its title cut to fit.
        const auto search = [](const QString &name) { return name.startsWith(QLatin1String("lighthouse")); };
        const QString first = QStringLiteral("/page?title=First");
        {
            E2E::Program program(desktop, {server().url(first).toString()});
            QVERIFY2(server().waitForRequest(first, 60000), qPrintable(program.output()));
            const E2E::Accessible app = desktop.application(program.pid());
            QVERIFY(!app.isNull());
            QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("First..."))).isNull());

            // The settings button drops its menu; "設定…" is the entry above the separator
            // before the About entry.
            const E2E::Accessible settings = desktop.waitFor(app, QStringLiteral("push button"),
                                                             named(QStringLiteral("設定(Y)")));
            QVERIFY2(!settings.isNull(), qPrintable(desktop.describe(app, 6)));
            QVERIFY(desktop.clickForMenu(program.pid(), desktop.extents(settings).center(), 1));
            for (const char *key : {"Up", "Up", "Return"})
                QVERIFY(desktop.key(QLatin1String(key)));
            const E2E::Accessible dialog = desktop.waitFor(app, QStringLiteral("dialog"), named(QStringLiteral("設定")));
            QVERIFY2(!dialog.isNull(), qPrintable(desktop.describe(app, 3)));

            // An engine of one's own: the last entry of the box, then its address.
            const E2E::Accessible engines = desktop.waitFor(dialog, QStringLiteral("combo box"));
            QVERIFY2(!engines.isNull(), qPrintable(desktop.describe(dialog, 6)));
            QVERIFY(desktop.clickForMenu(program.pid(), desktop.extents(engines).center(), 1));
            QVERIFY(desktop.key(QStringLiteral("End")));
            QVERIFY(desktop.key(QStringLiteral("Return")));
            QTRY_COMPARE_WITH_TIMEOUT(desktop.windowsOf(program.pid()).size(), 2, 20000); // the list closed
            QVERIFY(desktop.key(QStringLiteral("Tab")));
            QVERIFY(desktop.key(QStringLiteral("ctrl+a")));
            QVERIFY(desktop.type(server().url(QStringLiteral("/page")).toString() + QStringLiteral("?title=%s&from=e2e")));
            const E2E::Accessible lastTabs = desktop.waitFor(dialog, QStringLiteral("radio button"),
                                                             named(QStringLiteral("前回開いていたタブを開く(L)")));
            QVERIFY2(!lastTabs.isNull(), qPrintable(desktop.describe(dialog, 6)));
            const QRect option = desktop.extents(lastTabs);
            QVERIFY(desktop.click(QPoint(option.left() + 8, option.center().y())));
            const E2E::Accessible ok = desktop.waitFor(dialog, QStringLiteral("push button"), named(QStringLiteral("OK")));
            QVERIFY(desktop.click(desktop.extents(ok).center()));
            QTRY_COMPARE_WITH_TIMEOUT(desktop.windowsOf(program.pid()).size(), 1, 20000);

            // A typed word goes to that engine.
            const QRect bar = desktop.extents(desktop.waitFor(app, QStringLiteral("combo box")));
            QVERIFY(desktop.click(bar.center()));
            QVERIFY(desktop.key(QStringLiteral("ctrl+a")));
            QVERIFY(desktop.type(QStringLiteral("lighthouse keeper")));
            QVERIFY(desktop.key(QStringLiteral("Return")));
            QVERIFY2(server().waitForRequest(QStringLiteral("/page?title=lighthouse keeper&from=e2e"), 20000),
                     qPrintable(server().requests().join(QLatin1Char(' '))));
            QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), search).isNull());

            // Two tabs more, and the window closed as the user closes it.
            for (const QString &title : {QStringLiteral("Second"), QStringLiteral("Third")}) {
                QVERIFY(desktop.key(QStringLiteral("ctrl+t")));
                QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Home..."))).isNull());
                QTRY_VERIFY_WITH_TIMEOUT(desktop.isEnabled(desktop.waitFor(app, QStringLiteral("combo box"))), 20000);
                QVERIFY(desktop.click(bar.center()));
                QVERIFY(desktop.key(QStringLiteral("ctrl+a")));
                QVERIFY(desktop.type(server().hostAndPort() + QStringLiteral("/fresh?title=") + title));
                QVERIFY(desktop.key(QStringLiteral("Return")));
                QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(title + QStringLiteral("..."))).isNull());
            }
            for (quint32 window : desktop.windowsOf(program.pid()))
                QVERIFY(desktop.requestClose(window));
            if (!program.waitForExit(60000)) {
                qWarning().noquote() << program.diagnosis();
                QFAIL("the program did not end after its window was closed");
            }
            QCOMPARE(program.exitCode(), 0);
        }

        // Started again without an address: the three tabs, the selected one loading.
        // Never kept in a cache: the selected tab's load reaches the server.
        const int thirdRequests = server().requestCount(QStringLiteral("/fresh?title=Third"));
        const int homeRequests = server().requestCount(home);
        E2E::Program again(desktop, {});
        const E2E::Accessible app = desktop.application(again.pid());
        QVERIFY(!app.isNull());
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), search).isNull());
        for (const char *caption : {"Second...", "Third..."})
            QVERIFY2(!desktop.waitFor(app, QStringLiteral("page tab"), named(QLatin1String(caption))).isNull(), caption);
        QTRY_VERIFY_WITH_TIMEOUT(server().requestCount(QStringLiteral("/fresh?title=Third")) > thirdRequests, 20000);
        const QList<quint32> windows = again.pid() ? desktop.windowsOf(again.pid()) : QList<quint32>();
        QVERIFY(!windows.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(desktop.windowTitle(windows.first()), QStringLiteral("Third - Mistpane"), 20000);
        QCOMPARE(server().requestCount(home), homeRequests); // no home page beside them
        qInfo().noquote() << "requests:" << server().requests().join(QLatin1Char(' '));
    }
};

MISTPANE_TEST_MAIN(EndToEndPreferencesTest)
#include "tst_e2e_preferences.moc"
