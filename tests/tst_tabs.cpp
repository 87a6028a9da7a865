// Tabs and their views on the real engine: start address, new tab, close, switch.
#include "app/MainUnit.h"
#include "browsing/TTabObject.h"
#include "browsing/AddressRules.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTabBar>
#include <QToolButton>
#include <QTest>
#include <QTimer>

using namespace TestSupport;

// Drives a real window through its commands, its tab strip and its menus, and checks that three
// parallel things stay in step: the strip's tabs, the views showing the pages and the records
// holding their addresses. An index must mean the same tab in all three, after tabs are opened,
// closed or switched. Views are compared by pointer, which shows that they moved along with their
// tabs and were not made anew. Pages come from a local test server, and a stored home page gives
// new tabs a known address. Checks that depend on the engine wait for it, while those on the
// window's own state are mostly made at once.
class TabsTest : public QObject
{
    Q_OBJECT

private:
    // Checks that the tab strip, the view list and the records belong together.
    static void verifyAligned(TForm1 &window)
    {
        // A failed check in here returns from this helper alone: the test is marked as failed, but
        // the calling function runs on.
        QCOMPARE(parts(window).views().size(), parts(window).tabStrip()->count());
        for (int i = 0; i < parts(window).tabStrip()->count(); ++i) {
            QVERIFY(parts(window).record(i) != nullptr);
            QVERIFY(parts(window).view(i) != nullptr);
            // The view of the current tab must be visible and the others hidden, so two views
            // shown at once fail as well as none.
            QCOMPARE(parts(window).view(i)->isVisible(), i == parts(window).tabStrip()->currentIndex());
        }
    }

private slots:
    void init()
    {
        // Qt Test calls init() ahead of each test function and each data row, so no settings carry
        // over. The home page has to be stored after the clearing, or it would be lost again.
        clearSettings();
        storeHomePage(server().url(QStringLiteral("/page?title=Home")).toString());
    }

    void firstTabLoadsTheCommandLineAddress()
    {
        const QString start = server().url(QStringLiteral("/page?title=Start")).toString();
        // The option stands ahead of the address to show that it is passed over: the first tab's
        // record must hold the address and not the option.
        auto window = createWindow({QStringLiteral("--ignored"), start});
        QCOMPARE(parts(window).tabStrip()->count(), 1);
        // Read before waiting for the load, since the page's title replaces this caption once it
        // comes in.
        QCOMPARE(parts(window).caption(0), QStringLiteral("Default"));
        QCOMPARE(parts(window).record(0)->URL, start);
        QVERIFY(waitForLoad(parts(window).view(0), start));
        QVERIFY(!parts(window).command(Command::TabCloseAction1)->isEnabled());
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
        // init() has just stored a home page for this row, so the settings are cleared a second
        // time.
        clearSettings();
        // Emptied so that an address found in the list later was asked for by this window.
        clearBlockedRequests();
        // In the new tab row the first tab gets a page of its own; otherwise its request for the
        // start page could pass for that of the new tab.
        auto window = newTab ? createWindow({server().url(QStringLiteral("/page?title=First")).toString()})
                             : createWindow();
        if (newTab)
            parts(window).command(Command::AddTabAction1)->trigger();
        const int tab = newTab ? 1 : 0;
        QCOMPARE(parts(window).caption(tab), newTab ? QStringLiteral("New Page") : QStringLiteral("Default"));
        QCOMPARE(parts(window).record(tab)->URL, FixedAddresses::DefaultStartURL);
        QTRY_VERIFY_WITH_TIMEOUT(blockedRequests().contains(FixedAddresses::DefaultStartURL),
                                 20000);
    }

    void localHtmlFileOnTheCommandLineIsShown()
    {
        QTemporaryDir folder;
        // The space in the name is there for the escaping checked at the end.
        QFile file(folder.filePath(QStringLiteral("local page.html")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><head><title>Local</title></head><body>on disk</body></html>");
        // Closing writes the buffered text to disk before the engine reads the file.
        file.close();

        auto window = createWindow({file.fileName()});
        // The record keeps the plain path as it was given, while the view loads a file URL made
        // from it.
        QCOMPARE(parts(window).record(0)->URL, file.fileName());
        // toString() without options gives the readable form with the space kept, "local
        // page.html"; the address bar is compared with the fully encoded form,
        // "local%20page.html".
        const QString address = QUrl::fromLocalFile(file.fileName()).toString();
        QVERIFY(waitForLoad(parts(window).view(0), address));
        // The dots are there even after a title this short: "Local" gives "Local...".
        QTRY_COMPARE(parts(window).caption(0), QStringLiteral("Local..."));
        // Shown as the engine loads it: the space escaped.
        QCOMPARE(parts(window).addressBar()->currentText(), QUrl::fromLocalFile(file.fileName()).toString(QUrl::FullyEncoded));
        QVERIFY(parts(window).addressBar()->currentText().contains(QStringLiteral("local%20page.html")));
    }

    void closingTheWindowReleasesEveryTab()
    {
        auto window = createWindow({server().url(QStringLiteral("/page?title=Closing")).toString()});
        parts(window).command(Command::AddTabAction1)->trigger();
        parts(window).command(Command::AddTabAction1)->trigger();
        // A QPointer turns null when its object is deleted, which a plain pointer could not show.
        QPointer<TChromium> view = parts(window).view(1);
        QVERIFY(window->close());
        QVERIFY(parts(window).views().isEmpty());
        QVERIFY(view.isNull());
        // The strip may still have its tabs after the close, but none of them may have a record
        // left.
        for (int i = 0; i < parts(window).tabStrip()->count(); ++i)
            QVERIFY(parts(window).record(i) == nullptr);
    }

    void newTabOpensRightOfTheSelectedOne()
    {
        // Starting from one tab, each added tab becomes the selected one and the next opens right
        // of it, so the strip's order is the order of creation.
        auto window = createWindow({server().url(QStringLiteral("/page?title=First")).toString()});
        parts(window).command(Command::AddTabAction1)->trigger();
        parts(window).command(Command::AddTabAction1)->trigger();
        QCOMPARE(parts(window).tabStrip()->count(), 3);
        TChromium *second = parts(window).view(1);
        TChromium *third = parts(window).view(2);

        // With tab 0 selected the new tab goes to index 1, and the tabs at 1 and 2 move to 2 and
        // 3.
        parts(window).tabStrip()->setCurrentIndex(0);
        parts(window).command(Command::AddTabAction1)->trigger();

        QCOMPARE(parts(window).tabStrip()->count(), 4);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 1);
        QCOMPARE(parts(window).caption(1), QStringLiteral("New Page"));
        QCOMPARE(parts(window).view(2), second);
        QCOMPARE(parts(window).view(3), third);
        const QString home = server().url(QStringLiteral("/page?title=Home")).toString();
        QCOMPARE(parts(window).record(1)->URL, home);
        QVERIFY(parts(window).command(Command::TabCloseAction1)->isEnabled());
        verifyAligned(*window);
        QVERIFY(waitForLoad(parts(window).view(1), home));
    }

    // The window's title (what task switchers list) is the selected tab's page title: it
    // follows the page's title, a tab clicked, and a tab closed.
    void theWindowIsTitledAfterTheSelectedTab()
    {
        auto window = createWindow({server().url(QStringLiteral("/page?title=First")).toString()});
        QVERIFY(waitForLoad(parts(window).view(0), server().url(QStringLiteral("/page")).toString()));
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("First - Mistpane"));
        parts(window).command(Command::AddTabAction1)->trigger();
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Home - Mistpane"));
        // Nothing is loaded by this click, so the title has to come from what the first tab
        // already knows about its page.
        clickTab(parts(window).tabStrip(), 0);
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("First - Mistpane"));
        browseByTyping(*window, server().url(QStringLiteral("/page?title=Second")).toString());
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Second - Mistpane"));
        // Tab 0, titled "Second", is closed; the home page's tab takes its place and the window
        // must take over its title.
        parts(window).command(Command::TabCloseAction1)->trigger();
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Home - Mistpane"));
    }

    // Tabs narrow down to the minimum width, their captions cut shorter, before the strip
    // scrolls; the list at the strip's end holds every tab and selects the one chosen; the
    // "+" beside it opens a new tab.
    void tabsByTheDozen()
    {
        auto window = createWindow({server().url(QStringLiteral("/page?title=A%20rather%20long%20first%20title")).toString()});
        // Narrow enough that six tabs have to shrink and twelve no longer fit.
        window->resize(560, 500);
        auto *newTab = window->findChild<QToolButton *>(QStringLiteral("NewTabButton1"));
        auto *list = window->findChild<QToolButton *>(QStringLiteral("TabListButton1"));
        QVERIFY(newTab && list);
        TabStrip *strip = parts(window).tabStrip();
        // Gives the sum of the tab widths, or -1 as soon as one tab is narrower than the minimum,
        // so a single number answers both questions.
        const auto widths = [strip] {
            int total = 0;
            for (int i = 0; i < strip->count(); ++i) {
                if (strip->tabRect(i).width() < TabStrip::MinimumTabWidth)
                    return -1;
                total += strip->tabRect(i).width();
            }
            return total;
        };
        for (int i = 0; i < 5; ++i)
            click(newTab);
        QCOMPARE(strip->count(), 6);
        // Narrowed, all in sight.
        QTRY_VERIFY(strip->tabRect(1).width() < strip->fontMetrics().horizontalAdvance(strip->tabText(1)) + 40);
        // A tab below the minimum gives -1 and fails the first half; tabs that no longer fit in
        // the strip fail the second.
        QVERIFY2(widths() > 0 && widths() <= strip->width(), qPrintable(QString::number(widths())));
        QVERIFY(strip->geometry().right() < list->geometry().left());
        QCOMPARE(strip->height(), 26);
        // Beyond what the minimum width lets in, the strip scrolls.
        for (int i = 0; i < 6; ++i)
            click(newTab);
        QCOMPARE(strip->count(), 12);
        // Eleven clicks from tab 0, each opening right of the tab selected before, end on index
        // 11.
        QCOMPARE(strip->currentIndex(), 11);
        QTRY_VERIFY(widths() > strip->width());

        // The list runs a loop of its own while it is open: looked at and answered from there.
        QMenu *menu = list->menu();
        QStringList shown;
        int checked = -1;
        // click(list) does not return while the menu is open, so the timer has to be running
        // before the click for anything to answer the menu.
        QTimer chooser;
        connect(&chooser, &QTimer::timeout, menu, [&] {
            // Ticks that come before the menu is open and filled with its 12 entries do nothing,
            // and the next one looks again.
            if (!menu->isVisible() || menu->actions().size() != 12)
                return;
            // Stopped before the choice is made: another tick during it would add the entries to
            // the list a second time.
            chooser.stop();
            for (int i = 0; i < menu->actions().size(); ++i) {
                shown.append(menu->actions().at(i)->text());
                if (menu->actions().at(i)->isChecked())
                    checked = i;
            }
            chooseMenuEntry(menu, menu->actions().at(0));
        });
        chooser.start(20);
        click(list);
        QTRY_COMPARE(strip->currentIndex(), 0);
        QCOMPARE(shown.size(), 12);
        QCOMPARE(shown.first(), strip->tabText(0));
        // Noted before the entry was chosen, so it is the tab that was selected when the list
        // opened.
        QCOMPARE(checked, 11);
        QVERIFY(!menu->isVisible());
    }

    void closingKeepsTabsViewsAndRecordsTogether()
    {
        auto window = createWindow({server().url(QStringLiteral("/page?title=T0")).toString()});
        for (int i = 1; i <= 3; ++i) {
            parts(window).command(Command::AddTabAction1)->trigger();
            // Gives each added tab's record a text of its own, so a record that ends up beside the
            // wrong tab can be told by it.
            parts(window).record(i)->URL = QStringLiteral("record %1").arg(i);
        }
        // Keeps the views in their first order for the rest of the test. Pointers to closed views
        // stay in this list, so its entries are compared and never followed.
        QList<TChromium *> views = parts(window).views();
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 3);
        // Text left in the bar from the tab being closed; the neighbour's address has to replace
        // it.
        parts(window).addressBar()->setEditText(QStringLiteral("closed tab's address"));

        // The rightmost tab: its left neighbour is selected and shown.
        parts(window).command(Command::TabCloseAction1)->trigger();
        QCOMPARE(parts(window).tabStrip()->count(), 3);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 2);
        QCOMPARE(parts(window).view(2), views.at(2));
        QCOMPARE(parts(window).record(2)->URL, QStringLiteral("record 2"));
        QCOMPARE(parts(window).addressBar()->currentText(), QStringLiteral("record 2"));
        verifyAligned(*window);

        // A middle tab: the tab that moves into its place is selected.
        parts(window).tabStrip()->setCurrentIndex(1);
        parts(window).command(Command::TabCloseAction1)->trigger();
        // Of the original tabs 0, 1 and 2, number 1 is closed. Number 2 moves from index 2 to 1,
        // so the selected index stays 1 while the view behind it changes.
        QCOMPARE(parts(window).tabStrip()->count(), 2);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 1);
        QCOMPARE(parts(window).view(1), views.at(2));
        QCOMPARE(parts(window).record(1)->URL, QStringLiteral("record 2"));
        verifyAligned(*window);

        // Down to one tab: close is off in the command table and the tab strip's menu.
        parts(window).command(Command::TabCloseAction1)->trigger();
        QCOMPARE(parts(window).tabStrip()->count(), 1);
        // The tab closed was the original number 2, again the rightmost, so the selection falls
        // back to the very first view.
        QCOMPARE(parts(window).view(0), views.at(0));
        QVERIFY(!parts(window).command(Command::TabCloseAction1)->isEnabled());
        QVERIFY(parts(window).tabMenu()->actions().contains(parts(window).command(Command::TabCloseAction1)));
        // The command is disabled by now, and triggering it from code must not close the last tab
        // either.
        parts(window).command(Command::TabCloseAction1)->trigger();
        QCOMPARE(parts(window).tabStrip()->count(), 1);
        verifyAligned(*window);
    }

    void theStripsMenuActsOnTheTabRightClicked()
    {
        auto window = createWindow({server().url(QStringLiteral("/page?title=T0")).toString()});
        parts(window).command(Command::AddTabAction1)->trigger();
        parts(window).command(Command::AddTabAction1)->trigger();
        QList<TChromium *> views = parts(window).views();
        // The selected tab is deliberately not the one right-clicked below; if they were the same,
        // the test could not tell which of them the menu acts on.
        parts(window).tabStrip()->setCurrentIndex(2);

        // A new tab from the first tab's menu opens right of the first tab.
        rightClick(parts(window).tabStrip(), parts(window).tabStrip()->tabRect(0).center());
        QTRY_VERIFY(parts(window).tabMenu()->isVisible());
        chooseMenuEntry(parts(window).tabMenu(), parts(window).command(Command::AddTabAction1));
        QCOMPARE(parts(window).tabStrip()->count(), 4);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 1);
        // The list was taken before the menu was used, so a view that is not in it belongs to the
        // new tab.
        QVERIFY(!views.contains(parts(window).view(1)));
        QCOMPARE(parts(window).view(2), views.at(1));

        // "タブを閉じる" on the last tab closes it, not the one selected.
        rightClick(parts(window).tabStrip(), parts(window).tabStrip()->tabRect(3).center());
        QTRY_VERIFY(parts(window).tabMenu()->isVisible());
        chooseMenuEntry(parts(window).tabMenu(), parts(window).command(Command::TabCloseAction1));
        QCOMPARE(parts(window).tabStrip()->count(), 3);
        // The selection stays on the tab opened from the menu, since the tab closed lies to its
        // right.
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 1);
        QCOMPARE(parts(window).view(2), views.at(1));
        QVERIFY(!parts(window).views().contains(views.at(2)));
        verifyAligned(*window);

        // The command itself still acts on the selected tab.
        parts(window).command(Command::TabCloseAction1)->trigger();
        // The tab right-clicked earlier must not be remembered. The selected tab at index 1 goes,
        // and the first two of the original views remain.
        QCOMPARE(parts(window).tabStrip()->count(), 2);
        QCOMPARE(parts(window).views(), (QList<TChromium *>{views.at(0), views.at(1)}));
    }

    void backAndForwardFollowTheSelectedView()
    {
        const QString first = server().url(QStringLiteral("/page?title=A")).toString();
        const QString second = server().url(QStringLiteral("/page?title=B")).toString();
        auto window = createWindow({first});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, first));
        view->Load(second);
        QVERIFY(waitForLoad(view, second));
        // The command is enabled some time after the page is in, so this is waited for.
        QTRY_VERIFY(parts(window).command(Command::BackAction1)->isEnabled());

        parts(window).command(Command::AddTabAction1)->trigger();
        QVERIFY(waitForLoad(parts(window).view(1), server().url(QStringLiteral("/page")).toString()));
        // The new tab has just one page in its history, so the first tab's state must not show
        // through.
        QVERIFY(!parts(window).command(Command::BackAction1)->isEnabled());
        QVERIFY(!parts(window).command(Command::ForwardAction1)->isEnabled());

        parts(window).tabStrip()->setCurrentIndex(0);
        // Checked without waiting: the switch itself has to bring the commands up to date, not a
        // later load.
        QVERIFY(parts(window).command(Command::BackAction1)->isEnabled());
        QVERIFY(!parts(window).command(Command::ForwardAction1)->isEnabled());
        QCOMPARE(parts(window).addressBar()->currentText(), second);

        parts(window).command(Command::BackAction1)->trigger();
        QVERIFY(waitForLoad(view, first));
        // Going back from B to A leaves B ahead, which turns the forward command on for this tab
        // alone; the two switches below show that it goes off and on with the selection.
        QTRY_VERIFY(parts(window).command(Command::ForwardAction1)->isEnabled());
        parts(window).tabStrip()->setCurrentIndex(1);
        QVERIFY(!parts(window).command(Command::ForwardAction1)->isEnabled());
        parts(window).tabStrip()->setCurrentIndex(0);
        QVERIFY(parts(window).command(Command::ForwardAction1)->isEnabled());
    }

    void tabsAfterTheTwentyFifthShowNoIcon()
    {
        // A blank home page spares the test 25 page loads.
        storeHomePage(QStringLiteral("about:blank"));
        auto window = createWindow({server().url(QStringLiteral("/page?title=Icons")).toString()});
        while (parts(window).tabStrip()->count() < 26)
            parts(window).command(Command::AddTabAction1)->trigger();
        // Indexes start at 0, so 24 is the twenty-fifth tab, the last with an icon, and 25 is the
        // twenty-sixth.
        QVERIFY(!parts(window).tabStrip()->tabIcon(24).isNull());
        QVERIFY(parts(window).tabStrip()->tabIcon(25).isNull());
        // The selected tab is the one added last, at index 25, so 25 tabs remain and each must
        // still have its icon.
        parts(window).command(Command::TabCloseAction1)->trigger();
        for (int i = 0; i < parts(window).tabStrip()->count(); ++i)
            QVERIFY(!parts(window).tabStrip()->tabIcon(i).isNull());
        verifyAligned(*window);
    }
};

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
MISTPANE_TEST_MAIN(TabsTest)
#include "tst_tabs.moc"
