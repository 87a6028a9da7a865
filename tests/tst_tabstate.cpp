// The shared commands, the address bar and back/forward show the selected tab, whatever the
// other tabs do meanwhile. Everything here is done as a user does it: clicks on tabs and
// menus, typing into the address bar, through the window.
#include "app/MainUnit.h"
#include "browsing/TTabObject.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace TestSupport;

namespace {

// The enabled flags are taken as one value, so a single comparison checks them all and a failure
// shows the whole set. The constants below are written by position: {false, true, true, false,
// false, false} means that only cancel and reload are enabled, which is the state during a load.
struct CommandStates
{
    bool browse, cancel, reload, addressBar, back, forward;
    bool operator==(const CommandStates &) const = default;
};

// The order here must follow the members of CommandStates. The initialiser is positional and every
// member is a bool, so two swapped entries would still compile and would compare the wrong
// commands.
CommandStates commandsOf(const TForm1 &w)
{
    return {parts(w).command(Command::BrowseAction1)->isEnabled(), parts(w).command(Command::CancelAction1)->isEnabled(),
            parts(w).command(Command::ReloadAction1)->isEnabled(), parts(w).addressBar()->isEnabled(),
            parts(w).command(Command::BackAction1)->isEnabled(), parts(w).command(Command::ForwardAction1)->isEnabled()};
}

// QCOMPARE finds this overload through the argument's namespace and prints its text on a mismatch.
// QTest frees the result with delete[], so it has to come from qstrdup; the qPrintable buffer
// itself lives only until the end of the statement. Each flag prints as 1 or 0.
char *toString(const CommandStates &c)
{
    return qstrdup(qPrintable(QStringLiteral("browse %1 cancel %2 reload %3 bar %4 back %5 forward %6")
                                      .arg(c.browse).arg(c.cancel).arg(c.reload).arg(c.addressBar)
                                      .arg(c.back).arg(c.forward)));
}

// A loaded page with nothing to go back or forward to.
constexpr CommandStates Idle{true, false, true, true, false, false};
// The state after a tab has loaded a second page: back is possible, forward is not.
constexpr CommandStates IdleWithBack{true, false, true, true, true, false};

QString address(const QString &pathAndQuery)
{
    return server().url(pathAndQuery).toString();
}

} // namespace

class TabStateTest : public QObject
{
    Q_OBJECT

    static QToolButton *toolButtonFor(QToolBar *bar, QAction *action)
    {
        // The bar makes its own buttons for the actions added to it, so a button is recognised by
        // its default action.
        for (QToolButton *button : bar->findChildren<QToolButton *>()) {
            if (button->defaultAction() == action)
                return button;
        }
        // Null means the action has no button on this bar. The caller passes the result straight
        // to click(), so the action must be one that the bar holds.
        return nullptr;
    }

    // The click goes to the middle of the currently selected tab, so a test that means another tab
    // has to select it first.
    static void tabMenu(TForm1 &w, QAction *entry)
    {
        rightClick(parts(w).tabStrip(), parts(w).tabStrip()->tabRect(parts(w).tabStrip()->currentIndex()).center());
        chooseMenuEntry(parts(w).tabMenu(), entry);
    }

    // Two tabs, both loaded; the second selected.
    static std::unique_ptr<TForm1> twoTabs(const QString &first)
    {
        // The first page has to finish before the second tab is added, or its late events could
        // mix with those the test is about. A failure is returned as null, since QVERIFY cannot be
        // used in a function that returns a value; callers verify the pointer.
        auto window = createWindow({address(first)});
        if (!waitForLoad(parts(window).view(0), address(first)))
            return nullptr;
        tabMenu(*window, parts(window).command(Command::AddTabAction1));
        // The new tab loads the home page that init() stored, so it has one page and no history
        // when the test begins.
        if (parts(window).tabStrip()->count() != 2 || !waitForLoad(parts(window).view(1), address(QStringLiteral("/page?title=Home"))))
            return nullptr;
        return window;
    }

private slots:
    void init()
    {
        // The clearing comes before the home page is stored, so it cannot take that away again.
        clearSettings();
        storeHomePage(address(QStringLiteral("/page?title=Home")));
    }

    void closingATabWhileItLoadsGivesTheOtherTabItsCommands()
    {
        auto window = twoTabs(QStringLiteral("/page?title=First"));
        QVERIFY(window);
        const QString slow = QStringLiteral("/slow?title=Slow&ms=5000");
        browseByTyping(*window, server().hostAndPort(slow) + slow);
        // Once the server has the request the load is certainly under way, and the delay of 5000
        // ms keeps it unfinished during the checks that follow.
        QVERIFY(server().waitForRequest(slow));
        // The tab has already shown Home, yet back stays disabled while the load runs, as do
        // browse and the address bar.
        QCOMPARE(commandsOf(*window), (CommandStates{false, true, true, false, false, false}));

        tabMenu(*window, parts(window).command(Command::TabCloseAction1));
        QCOMPARE(parts(window).tabStrip()->count(), 1);
        // Compared without a retry: the remaining tab's state must be in place as soon as the menu
        // choice has been handled, with the closed tab's load never having finished.
        QCOMPARE(commandsOf(*window), Idle);
        QCOMPARE(parts(window).addressBar()->currentText(), address(QStringLiteral("/page?title=First")));

        // The remaining tab takes typing and Enter.
        browseByTyping(*window, server().hostAndPort() + QStringLiteral("/page?title=After"));
        QVERIFY(waitForLoad(parts(window).view(0), address(QStringLiteral("/page?title=After"))));
        // First and then After were loaded in this view, which gives it one page to go back to.
        // The commands may follow the end of the load a little later, so this one is retried.
        QTRY_COMPARE(commandsOf(*window), IdleWithBack);
    }

    void switchingTabsDuringALoadShowsTheSelectedTab()
    {
        auto window = twoTabs(QStringLiteral("/page?title=A"));
        QVERIFY(window);
        // The delay of 2000 ms leaves time to select the other tab and check it before B finishes.
        const QString slow = QStringLiteral("/slow?title=B&ms=2000");
        browseByTyping(*window, server().hostAndPort(slow) + slow);
        QVERIFY(server().waitForRequest(slow));

        clickTab(parts(window).tabStrip(), 0);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 0);
        QCOMPARE(commandsOf(*window), Idle);
        QCOMPARE(parts(window).addressBar()->currentText(), address(QStringLiteral("/page?title=A")));

        // B finishes in the background: A's bar and commands stay A's.
        QVERIFY(waitForLoad(parts(window).view(1), address(slow)));
        // An update that B's load had queued would arrive only now; without this wait the two
        // comparisons below could pass too early.
        QVERIFY(queuedCallsHaveRun());
        QCOMPARE(commandsOf(*window), Idle);
        QCOMPARE(parts(window).addressBar()->currentText(), address(QStringLiteral("/page?title=A")));
        // The caption shows that B's title did reach the window while A was selected. Even a short
        // title gets the dots.
        QTRY_COMPARE(parts(window).caption(1), QStringLiteral("B..."));

        clickTab(parts(window).tabStrip(), 1);
        // B loaded Home and then the slow page, so back becomes available as soon as its tab is
        // selected.
        QCOMPARE(commandsOf(*window), IdleWithBack);
        QCOMPARE(parts(window).addressBar()->currentText(), address(slow));
    }

    void closingATabShowsTheNowSelectedTabsAddressAndHistory()
    {
        auto window = createWindow({address(QStringLiteral("/page?title=P1"))});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, address(QStringLiteral("/page?title=P1"))));
        browseByTyping(*window, server().hostAndPort() + QStringLiteral("/page?title=P2"));
        QVERIFY(waitForLoad(view, address(QStringLiteral("/page?title=P2"))));

        tabMenu(*window, parts(window).command(Command::AddTabAction1));
        QVERIFY(waitForLoad(parts(window).view(1), address(QStringLiteral("/page?title=Home"))));
        // The new tab has only its home page: the history of the tab with P1 and P2 must not show
        // here.
        QCOMPARE(commandsOf(*window), Idle);
        tabMenu(*window, parts(window).command(Command::TabCloseAction1));

        QCOMPARE(parts(window).tabStrip()->count(), 1);
        QCOMPARE(parts(window).addressBar()->currentText(), address(QStringLiteral("/page?title=P2")));
        QCOMPARE(commandsOf(*window), IdleWithBack);
        // The last tab cannot be closed, so the command is disabled once one tab is left.
        QVERIFY(!parts(window).command(Command::TabCloseAction1)->isEnabled());
    }

    void backgroundEventsLeaveTheSelectedTabsBackAndForward()
    {
        auto window = twoTabs(QStringLiteral("/page?title=Old"));
        QVERIFY(window);
        // The background tab gains history; the selected one has none.
        clickTab(parts(window).tabStrip(), 0);
        // Each change is recorded, because back could be enabled for a moment and disabled again,
        // which a comparison at the end would not see.
        QList<bool> backStates;
        // QAction::changed is emitted for other properties as well and carries no value, so the
        // flag is read at that moment.
        connect(parts(window).command(Command::BackAction1), &QAction::changed, this,
                [&] { backStates.append(parts(window).command(Command::BackAction1)->isEnabled()); });
        TChromium *background = parts(window).view(1);
        // Loaded directly into the view, as typing into the address bar would browse in the
        // selected tab.
        background->Load(address(QStringLiteral("/links")));
        QVERIFY(waitForLoad(background, address(QStringLiteral("/links"))));
        QTRY_COMPARE(parts(window).caption(1), QStringLiteral("Links..."));
        QVERIFY(queuedCallsHaveRun());

        QVERIFY2(!backStates.contains(true), "back was enabled by the background tab");
        QCOMPARE(commandsOf(*window), Idle);
        clickTab(parts(window).tabStrip(), 1);
        QCOMPARE(commandsOf(*window), IdleWithBack);
    }

    void anAnchorOfThePageShownEndsTheWait()
    {
        const QString page = address(QStringLiteral("/links"));
        auto window = createWindow({page});
        QVERIFY(waitForLoad(parts(window).view(0), page));
        browseByTyping(*window, page + QStringLiteral("#two"));
        // Going to an anchor adds a history entry without a new page load, so the commands must
        // leave the waiting state by another way than the end of a load.
        QTRY_COMPARE(commandsOf(*window), IdleWithBack);
        QCOMPARE(parts(window).addressBar()->currentText(), page + QStringLiteral("#two"));

        // Back within the page ends at once too.
        click(toolButtonFor(parts(window).leftToolBar(), parts(window).command(Command::BackAction1)));
        QTRY_COMPARE(parts(window).addressBar()->currentText(), page);
        // Going back turns the history round: nothing lies behind the page any more and the anchor
        // lies ahead.
        QTRY_COMPARE(commandsOf(*window), (CommandStates{true, false, true, true, false, true}));
    }

    void aNewTabShowsItsAddressAtOnce()
    {
        auto window = createWindow({address(QStringLiteral("/page?title=First"))});
        QVERIFY(waitForLoad(parts(window).view(0), address(QStringLiteral("/page?title=First"))));
        tabMenu(*window, parts(window).command(Command::AddTabAction1));
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 1);
        // The load is not waited for and the text is not retried: the address must be there when
        // the tab appears.
        QCOMPARE(parts(window).addressBar()->currentText(), address(QStringLiteral("/page?title=Home")));
        QVERIFY(parts(window).addressBar()->isEnabled());
    }

    void rightClickOnAnyPartOfAToolBarShowsTheSettingsMenu()
    {
        auto window = createWindow({address(QStringLiteral("/page?title=Bars"))});
        QVERIFY(waitForLoad(parts(window).view(0), address(QStringLiteral("/page?title=Bars"))));
        // Back is a button on the left bar and disabled here. Qt gives a disabled widget no mouse
        // events of its own, so the loop also covers a right click that the button cannot handle
        // itself.
        QVERIFY(!parts(window).command(Command::BackAction1)->isEnabled());
        window->resize(520, 400); // the menu fits on the screen at every button
        // A window system may apply a resize later, and button positions are only final after
        // that.
        QTRY_COMPARE(window->width(), 520);
        for (QToolBar *bar : {parts(window).leftToolBar(), parts(window).rightToolBar()}) {
            const auto buttons = bar->findChildren<QToolButton *>();
            for (QToolButton *button : buttons) {
                // A QToolBar also owns an extension button, which is hidden while all the actions
                // fit.
                if (!button->isVisible())
                    continue;
                const QPoint at = button->rect().center();
                rightClick(button, at);
                QTRY_VERIFY2(parts(window).settingsMenu()->isVisible(),
                             qPrintable(button->objectName() + QLatin1Char(' ') + button->text()));
                QCOMPARE(parts(window).settingsMenu()->pos(), button->mapToGlobal(at));
                pressKey(parts(window).settingsMenu(), Qt::Key_Escape);
                // The menu must be gone before the next button, or that button's check would pass
                // on the menu still open from this one.
                QTRY_VERIFY(!parts(window).settingsMenu()->isVisible());
            }
        }
    }
};

MISTPANE_TEST_MAIN(TabStateTest)
#include "tst_tabstate.moc"
