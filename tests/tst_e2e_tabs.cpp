// The real program on an X display, driven with real X input: a tab closed while it loads
// leaves the remaining tab ready to browse, with its own address and commands.
#include "tests/TestSupport.h"
#include "tests/e2e/Desktop.h"

#include <QTest>

using namespace TestSupport;
using E2E::named;

class EndToEndTabsTest : public QObject
{
    Q_OBJECT

private slots:
    void closingALoadingTabLeavesTheOtherTabReady()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        // A home page on the local server for the new tab.
        const QString home = QStringLiteral("/page?title=Home");
        QVERIFY(desktop.writeStoredText(QStringLiteral("DefaultURL"), server().url(home).toString()));

        const QString first = QStringLiteral("/page?title=First");
        E2E::Program program(desktop, {server().url(first).toString()});
        QVERIFY2(server().waitForRequest(first, 60000), qPrintable(program.output()));
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY(!app.isNull());
        const E2E::Accessible firstTab = desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("First...")));
        QVERIFY(!firstTab.isNull());
        const QRect bar = desktop.extents(desktop.waitFor(app, QStringLiteral("combo box")));

        // A new tab from the tab strip's menu; in it, a page that takes 5 s.
        QVERIFY(desktop.clickForMenu(program.pid(), desktop.extents(firstTab).center()));
        QVERIFY(desktop.key(QStringLiteral("Down")));
        QVERIFY(desktop.key(QStringLiteral("Return")));
        QVERIFY(server().waitForRequest(home));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Home..."))).isNull());
        // The bar takes input once the page has loaded (its title may come before).
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isEnabled(desktop.waitFor(app, QStringLiteral("combo box"))), 20000);
        const QString slow = QStringLiteral("/slow?title=Slow&ms=5000");
        QVERIFY(desktop.click(bar.center()));
        QVERIFY(desktop.key(QStringLiteral("ctrl+a")));
        QVERIFY(desktop.type(server().hostAndPort(slow) + slow));
        QVERIFY(desktop.key(QStringLiteral("Return")));
        QVERIFY(server().waitForRequest(slow));

        // Closed from the tab strip's menu while it loads.
        const E2E::Accessible loading = desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Home...")));
        QVERIFY(desktop.clickForMenu(program.pid(), desktop.extents(loading).center()));
        for (const char *key : {"Down", "Down", "Return"})
            QVERIFY(desktop.key(QLatin1String(key)));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.find(app, QStringLiteral("page tab"), named(QStringLiteral("Home..."))).isNull(), 20000);

        // The remaining tab: its address, its commands, and it browses.
        const E2E::Accessible addressBar = desktop.waitFor(app, QStringLiteral("combo box"));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.name(addressBar), server().url(first).toString(), 20000);
        QVERIFY(desktop.isEnabled(addressBar));
        const E2E::Accessible stop = desktop.waitFor(app, QStringLiteral("push button"), named(QStringLiteral("キャンセル(V)")));
        QVERIFY(!stop.isNull());
        QVERIFY(!desktop.isEnabled(stop));

        const QString after = QStringLiteral("/page?title=After");
        QVERIFY(desktop.click(bar.center()));
        QVERIFY(desktop.key(QStringLiteral("ctrl+a")));
        QVERIFY(desktop.type(server().hostAndPort() + after));
        QVERIFY(desktop.key(QStringLiteral("Return")));
        QVERIFY(server().waitForRequest(after));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("After..."))).isNull());

        for (quint32 window : desktop.windowsOf(program.pid()))
            QVERIFY(desktop.requestClose(window));
        if (!program.waitForExit(60000)) {
            qWarning().noquote() << program.diagnosis();
            QFAIL("the program did not end after its window was closed");
        }
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    // The menu of the tab strip acts on the tab that was right-clicked, not on the tab
    // being read: closing another tab leaves the page shown as it is.
    // The "+" at the strip's end opens a new tab; the list beside it jumps to a tab.
    void theStripsButtonsOpenAndListTabs()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QString home = QStringLiteral("/page?title=Home");
        QVERIFY(desktop.writeStoredText(QStringLiteral("DefaultURL"), server().url(home).toString()));
        const QString first = QStringLiteral("/page?title=First");
        E2E::Program program(desktop, {server().url(first).toString()});
        QVERIFY2(server().waitForRequest(first, 60000), qPrintable(program.output()));
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY(!app.isNull());
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("First..."))).isNull());
        const E2E::Accessible plus = desktop.waitFor(app, QStringLiteral("push button"), named(QStringLiteral("新しいタブ")));
        QVERIFY2(!plus.isNull(), qPrintable(desktop.describe(app)));
        QVERIFY(desktop.click(desktop.extents(plus).center()));
        QVERIFY(server().waitForRequest(home));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Home..."))).isNull());
        const QList<quint32> windows = desktop.windowsOf(program.pid());
        const auto windowTitle = [&] { return desktop.windowTitle(windows.first()); };
        QTRY_COMPARE_WITH_TIMEOUT(windowTitle(), QStringLiteral("Home - Mistpane"), 20000);

        // The list: its first entry, chosen with the keyboard, selects the first tab.
        const E2E::Accessible list = desktop.waitFor(app, QStringLiteral("button menu"), named(QStringLiteral("タブの一覧")));
        QVERIFY(!list.isNull());
        QVERIFY(desktop.clickForMenu(program.pid(), desktop.extents(list).center(), 1));
        QVERIFY(desktop.key(QStringLiteral("Down")));
        QVERIFY(desktop.key(QStringLiteral("Return")));
        QTRY_COMPARE_WITH_TIMEOUT(windowTitle(), QStringLiteral("First - Mistpane"), 20000);
    }

    void theTabMenuActsOnTheTabRightClicked()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QString home = QStringLiteral("/page?title=Home");
        QVERIFY(desktop.writeStoredText(QStringLiteral("DefaultURL"), server().url(home).toString()));
        const QString first = QStringLiteral("/page?title=Left");
        E2E::Program program(desktop, {server().url(first).toString()});
        QVERIFY2(server().waitForRequest(first, 60000), qPrintable(program.output()));
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY(!app.isNull());
        const E2E::Accessible left = desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Left...")));
        QVERIFY(!left.isNull());
        QVERIFY(desktop.clickForMenu(program.pid(), desktop.extents(left).center()));
        QVERIFY(desktop.key(QStringLiteral("Down")));
        QVERIFY(desktop.key(QStringLiteral("Return")));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Home..."))).isNull());
        const E2E::Accessible addressBar = desktop.waitFor(app, QStringLiteral("combo box"));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.name(addressBar), server().url(home).toString(), 20000);

        // "タブを閉じる" on the left tab, while the right one is read.
        QTRY_VERIFY_WITH_TIMEOUT(desktop.windowsOf(program.pid()).size() == 1, 20000); // the menu closed
        const int homeRequests = server().requestCount(home);
        QVERIFY(desktop.clickForMenu(program.pid(), desktop.extents(left).center()));
        for (const char *key : {"Down", "Down", "Return"})
            QVERIFY(desktop.key(QLatin1String(key)));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.find(app, QStringLiteral("page tab"), named(QStringLiteral("Left..."))).isNull(), 20000);
        QVERIFY(!desktop.find(app, QStringLiteral("page tab"), named(QStringLiteral("Home..."))).isNull());
        QCOMPARE(desktop.name(addressBar), server().url(home).toString());
        QCOMPARE(server().requestCount(home), homeRequests);
    }
};

MISTPANE_TEST_MAIN(EndToEndTabsTest)
#include "tst_e2e_tabs.moc"
