// Tabs and their views on the real engine: start address, new tab, close, switch.
#include "app/MainUnit.h"
#include "browsing/TTabObject.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTest>

using namespace TestSupport;

// Drives the main window's tabs with real views and checks three things that must stay in step:
// the tab strip, the list of views and the record behind each tab. Tests act through the window's
// commands, the strip or its menu, then compare positions and view pointers. Opening, closing and
// switching show their result at once, while anything that depends on a page, such as titles and
// history, is waited for. The home page is stored before the window is made, and new tabs load it.
class TabsTest : public QObject
{
    Q_OBJECT

private:
    // Checks that the tab strip, the view list and the records belong together.
    static void verifyAligned(TForm1 &window)
    {
        // A failed check returns from this helper alone: the test is marked as failed, but its
        // caller goes on with the next line.
        QCOMPARE(window.TabControlList().size(), window.TabSet1->count());
        for (int i = 0; i < window.TabSet1->count(); ++i) {
            QVERIFY(window.tabObject(i) != nullptr);
            QVERIFY(window.GetChromium(i) != nullptr);
            // The view of the selected tab must be visible and the others hidden, so one left
            // showing after a switch is caught here.
            QCOMPARE(window.GetChromium(i)->isVisible(), i == window.TabSet1->currentIndex());
        }
    }

private slots:
    void init()
    {
        clearSettings();
        // Points new tabs at the local test server. withoutAHomePageTheStartPageOpens() clears the
        // settings again to undo this.
        storeHomePage(server().url(QStringLiteral("/page?title=Home")).toString());
    }

    void firstTabLoadsTheCommandLineAddress()
    {
        const QString start = server().url(QStringLiteral("/page?title=Start")).toString();
        // The argument beginning with dashes is passed over, and the address after it becomes the
        // first tab's.
        auto window = createWindow({QStringLiteral("--ignored"), start});
        QCOMPARE(window->TabSet1->count(), 1);
        QCOMPARE(window->tabCaption(0), QStringLiteral("Default"));
        QCOMPARE(window->tabObject(0)->URL, start);
        QVERIFY(waitForLoad(window->GetChromium(0), start));
        // With a single tab there is nothing to fall back on, so the close command is off.
        QVERIFY(!window->TabCloseAction1->isEnabled());
        verifyAligned(*window);
    }

    // Without a home page, the first tab of a first run and a new tab open the start page.
    void withoutAHomePageTheStartPageOpens_data()
    {
        QTest::addColumn<bool>("newTab");
        QTest::newRow("first run, no arguments") << false;
        QTest::newRow("a new tab") << true;
    }

    void withoutAHomePageTheStartPageOpens()
    {
        QFETCH(bool, newTab);
        clearSettings();
        // Requests noted in an earlier row would otherwise satisfy the last check of this one.
        clearBlockedRequests();
        // The new-tab row gives the first tab an address of its own, so that the request looked
        // for below can come just from the second tab.
        auto window = newTab ? createWindow({server().url(QStringLiteral("/page?title=First")).toString()})
                             : createWindow();
        if (newTab)
            window->AddTabAction1->trigger();
        const int tab = newTab ? 1 : 0;
        QCOMPARE(window->tabCaption(tab), newTab ? QStringLiteral("New Page") : QStringLiteral("Default"));
        QCOMPARE(window->tabObject(tab)->URL, QStringLiteral("http://www.google.com/"));
        // The record above shows what the window intended; this shows that the engine really asked
        // for the address. It is found among the blocked requests, so the test needs no outside
        // network.
        QTRY_VERIFY_WITH_TIMEOUT(blockedRequests().contains(QStringLiteral("http://www.google.com/")),
                                 20000);
    }

    void localHtmlFileOnTheCommandLineIsShown()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("local page.html")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><head><title>Local</title></head><body>on disk</body></html>");
        file.close();

        auto window = createWindow({file.fileName()});
        // The record keeps the path as it was given, while the view reports a file address.
        QCOMPARE(window->tabObject(0)->URL, file.fileName());
        const QString address = QUrl::fromLocalFile(file.fileName()).toString();
        QVERIFY(waitForLoad(window->GetChromium(0), address));
        // The title arrives after the load, hence the wait. The dots are added even to a title of
        // five letters.
        QTRY_COMPARE(window->tabCaption(0), QStringLiteral("Local..."));
        // Shown as the engine loads it: the space escaped.
        QCOMPARE(window->Edit1->currentText(), QUrl::fromLocalFile(file.fileName()).toString(QUrl::FullyEncoded));
        QVERIFY(window->Edit1->currentText().contains(QStringLiteral("local%20page.html")));
    }

    void closingTheWindowReleasesEveryTab()
    {
        auto window = createWindow({server().url(QStringLiteral("/page?title=Closing")).toString()});
        window->AddTabAction1->trigger();
        window->AddTabAction1->trigger();
        // A QPointer turns null when its object is destroyed, so the check below can tell a
        // deleted view from one merely taken off the list.
        QPointer<TChromium> view = window->GetChromium(1);
        QVERIFY(window->close());
        QVERIFY(window->TabControlList().isEmpty());
        QVERIFY(view.isNull());
        // The strip may still hold its tabs after closing; what matters is that no record is left
        // behind them.
        for (int i = 0; i < window->TabSet1->count(); ++i)
            QVERIFY(window->tabObject(i) == nullptr);
    }

    void newTabOpensRightOfTheSelectedOne()
    {
        auto window = createWindow({server().url(QStringLiteral("/page?title=First")).toString()});
        window->AddTabAction1Execute(window->AddTabAction1);
        window->AddTabAction1Execute(window->AddTabAction1);
        QCOMPARE(window->TabSet1->count(), 3);
        TChromium *second = window->GetChromium(1);
        TChromium *third = window->GetChromium(2);

        // From First, second, third with the first selected, the new tab must give First, new,
        // second, third; the old views move from 1 and 2 to 2 and 3.
        window->TabSet1->setCurrentIndex(0);
        window->AddTabAction1->trigger();

        QCOMPARE(window->TabSet1->count(), 4);
        QCOMPARE(window->TabSet1->currentIndex(), 1);
        QCOMPARE(window->tabCaption(1), QStringLiteral("New Page"));
        QCOMPARE(window->GetChromium(2), second);
        QCOMPARE(window->GetChromium(3), third);
        const QString home = server().url(QStringLiteral("/page?title=Home")).toString();
        QCOMPARE(window->tabObject(1)->URL, home);
        QVERIFY(window->TabCloseAction1->isEnabled());
        verifyAligned(*window);
        QVERIFY(waitForLoad(window->GetChromium(1), home));
    }

    void closingKeepsTabsViewsAndRecordsTogether()
    {
        auto window = createWindow({server().url(QStringLiteral("/page?title=T0")).toString()});
        for (int i = 1; i <= 3; ++i) {
            window->AddTabAction1->trigger();
            // Marks each record with its own text, so that a record left at the wrong index after
            // a close can be recognised.
            window->tabObject(i)->URL = QStringLiteral("record %1").arg(i);
        }
        // A copy of the list from before the closes. Its pointers are used for comparison and not
        // followed, since some of the views will be gone.
        QList<TChromium *> views = window->TabControlList();
        QCOMPARE(window->TabSet1->currentIndex(), 3);
        // Stands in the address box while the tab is closed, to show that the neighbour's record
        // replaces it.
        window->Edit1->setEditText(QStringLiteral("closed tab's address"));

        // The rightmost tab: its left neighbour is selected and shown.
        window->TabCloseAction1->trigger();
        QCOMPARE(window->TabSet1->count(), 3);
        QCOMPARE(window->TabSet1->currentIndex(), 2);
        QCOMPARE(window->GetChromium(2), views.at(2));
        QCOMPARE(window->tabObject(2)->URL, QStringLiteral("record 2"));
        QCOMPARE(window->Edit1->currentText(), QStringLiteral("record 2"));
        verifyAligned(*window);

        // A middle tab: the tab that moves into its place is selected.
        window->TabSet1->setCurrentIndex(1);
        // Tabs 0, 1, 2 become 0, 2: the selection stays at index 1, where the view and record of
        // tab 2 now sit.
        window->TabCloseAction1->trigger();
        QCOMPARE(window->TabSet1->count(), 2);
        QCOMPARE(window->TabSet1->currentIndex(), 1);
        QCOMPARE(window->GetChromium(1), views.at(2));
        QCOMPARE(window->tabObject(1)->URL, QStringLiteral("record 2"));
        verifyAligned(*window);

        // Down to one tab: close is off in the command table and the tab strip's menu.
        window->TabCloseAction1->trigger();
        QCOMPARE(window->TabSet1->count(), 1);
        QCOMPARE(window->GetChromium(0), views.at(0));
        QVERIFY(!window->TabCloseAction1->isEnabled());
        QVERIFY(window->PopupActionBar2->actions().contains(window->TabCloseAction1));
        // Triggering a disabled action does nothing, so the last tab stays.
        window->TabCloseAction1->trigger();
        QCOMPARE(window->TabSet1->count(), 1);
        verifyAligned(*window);
    }

    void theStripsMenuActsOnTheTabRightClicked()
    {
        auto window = createWindow({server().url(QStringLiteral("/page?title=T0")).toString()});
        window->AddTabAction1->trigger();
        window->AddTabAction1->trigger();
        QList<TChromium *> views = window->TabControlList();
        window->TabSet1->setCurrentIndex(2);

        // A new tab from the first tab's menu opens right of the first tab.
        rightClick(window->TabSet1, window->TabSet1->tabRect(0).center());
        QTRY_VERIFY(window->PopupActionBar2->isVisible());
        chooseMenuEntry(window->PopupActionBar2, window->AddTabAction1);
        QCOMPARE(window->TabSet1->count(), 4);
        QCOMPARE(window->TabSet1->currentIndex(), 1);
        QVERIFY(!views.contains(window->GetChromium(1)));
        QCOMPARE(window->GetChromium(2), views.at(1));

        // "タブを閉じる" on the last tab closes it, not the one selected.
        rightClick(window->TabSet1, window->TabSet1->tabRect(3).center());
        QTRY_VERIFY(window->PopupActionBar2->isVisible());
        chooseMenuEntry(window->PopupActionBar2, window->TabCloseAction1);
        QCOMPARE(window->TabSet1->count(), 3);
        QCOMPARE(window->TabSet1->currentIndex(), 1);
        QCOMPARE(window->GetChromium(2), views.at(1));
        QVERIFY(!window->TabControlList().contains(views.at(2)));
        verifyAligned(*window);

        // The command itself still acts on the selected tab.
        window->TabCloseAction1->trigger();
        QCOMPARE(window->TabSet1->count(), 2);
        QCOMPARE(window->TabControlList(), (QList<TChromium *>{views.at(0), views.at(1)}));
    }

    void backAndForwardFollowTheSelectedView()
    {
        const QString first = server().url(QStringLiteral("/page?title=A")).toString();
        const QString second = server().url(QStringLiteral("/page?title=B")).toString();
        auto window = createWindow({first});
        TChromium *view = window->GetChromium(0);
        QVERIFY(waitForLoad(view, first));
        view->Load(second);
        QVERIFY(waitForLoad(view, second));
        // The engine reports its history some time after the load, so the first change is waited
        // for.
        QTRY_VERIFY(window->BackAction1->isEnabled());

        window->AddTabAction1->trigger();
        QVERIFY(waitForLoad(window->GetChromium(1), server().url(QStringLiteral("/page")).toString()));
        // A new view has no history, so both commands go off although the first tab could still go
        // back.
        QVERIFY(!window->BackAction1->isEnabled());
        QVERIFY(!window->ForwardAction1->isEnabled());

        window->TabSet1->setCurrentIndex(0);
        // Checked without waiting: switching tabs has to bring the commands and the address box up
        // to date at once.
        QVERIFY(window->BackAction1->isEnabled());
        QVERIFY(!window->ForwardAction1->isEnabled());
        QCOMPARE(window->Edit1->currentText(), second);

        window->BackAction1->trigger();
        QVERIFY(waitForLoad(view, first));
        QTRY_VERIFY(window->ForwardAction1->isEnabled());
        window->TabSet1->setCurrentIndex(1);
        QVERIFY(!window->ForwardAction1->isEnabled());
        window->TabSet1->setCurrentIndex(0);
        QVERIFY(window->ForwardAction1->isEnabled());
    }

    void tabsAfterTheTwentyFifthShowNoIcon()
    {
        // A blank page keeps the 25 extra tabs from loading anything from the server.
        storeHomePage(QStringLiteral("about:blank"));
        auto window = createWindow({server().url(QStringLiteral("/page?title=Icons")).toString()});
        while (window->TabSet1->count() < 26)
            window->AddTabAction1->trigger();
        // Indexes count from 0: 24 is the twenty-fifth tab, the last with an icon, and 25 the
        // twenty-sixth.
        QVERIFY(!window->TabSet1->tabIcon(24).isNull());
        QVERIFY(window->TabSet1->tabIcon(25).isNull());
        // Closes the twenty-sixth tab, which was opened last and is selected; the 25 left must all
        // have icons.
        window->TabCloseAction1->trigger();
        for (int i = 0; i < window->TabSet1->count(); ++i)
            QVERIFY(!window->TabSet1->tabIcon(i).isNull());
        verifyAligned(*window);
    }
};

MISTPANE_TEST_MAIN(TabsTest)
#include "tst_tabs.moc"
