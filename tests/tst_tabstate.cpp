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

// A snapshot of what the user can use at one moment. The defaulted == compares all six flags, so a
// test that expects one state also fails when a command it was not about is wrong.
struct Commands
{
    // The flags are filled by position in commandsOf() and in the constants below, so a new or
    // moved flag has to be changed there too.
    bool browse, cancel, reload, addressBar, back, forward;
    bool operator==(const Commands &) const = default;
};

// Reads the state as it is now, without waiting. Tests use QCOMPARE where the state must already
// be right, and QTRY_COMPARE where it may arrive through later events.
Commands commandsOf(const TForm1 &w)
{
    return {w.BrowseAction1->isEnabled(), w.CancelAction1->isEnabled(),
            w.ReloadAction1->isEnabled(), w.Edit1->isEnabled(),
            w.BackAction1->isEnabled(), w.ForwardAction1->isEnabled()};
}

// QTest finds this overload through the argument's namespace and prints its text when a comparison
// fails. It frees the result with delete[], which is why the text is copied with qstrdup. Idle
// prints as "browse 1 cancel 0 reload 1 bar 1 back 0 forward 0".
char *toString(const Commands &c)
{
    return qstrdup(qPrintable(QStringLiteral("browse %1 cancel %2 reload %3 bar %4 back %5 forward %6")
                                      .arg(c.browse).arg(c.cancel).arg(c.reload).arg(c.addressBar)
                                      .arg(c.back).arg(c.forward)));
}

// A loaded page with nothing to go back or forward to.
constexpr Commands Idle{true, false, true, true, false, false};
// The same, once the tab has an earlier page behind the one shown.
constexpr Commands IdleWithBack{true, false, true, true, true, false};

// The full URL on the test server, in the form that the address bar is expected to show.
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
        // Looks the button up by its default action, and gives null when the bar has no button for
        // it.
        for (QToolButton *button : bar->findChildren<QToolButton *>()) {
            if (button->defaultAction() == action)
                return button;
        }
        return nullptr;
    }

    // Right-clicks the middle of the selected tab, so the entry acts on that tab. To use it on
    // another tab, select that one first.
    static void tabMenu(TForm1 &w, QAction *entry)
    {
        rightClick(w.TabSet1, w.TabSet1->tabRect(w.TabSet1->currentIndex()).center());
        chooseMenuEntry(w.PopupActionBar2, entry);
    }

    // Two tabs, both loaded; the second selected.
    static std::unique_ptr<TForm1> twoTabs(const QString &first)
    {
        // Failures are reported as null because QVERIFY returns without a value and cannot be used
        // in a function that has a result. Callers check the pointer first.
        auto window = createWindow({address(first)});
        if (!waitForLoad(window->GetChromium(0), address(first)))
            return nullptr;
        tabMenu(*window, window->AddTabAction1);
        // The new tab opens the home page that init() stored, which is how its address is known
        // here.
        if (window->TabSet1->count() != 2 || !waitForLoad(window->GetChromium(1), address(QStringLiteral("/page?title=Home"))))
            return nullptr;
        return window;
    }

private slots:
    void init()
    {
        // Clearing comes first, as it would otherwise take the home page away again.
        clearSettings();
        storeHomePage(address(QStringLiteral("/page?title=Home")));
    }

    void closingATabWhileItLoadsGivesTheOtherTabItsCommands()
    {
        auto window = twoTabs(QStringLiteral("/page?title=First"));
        QVERIFY(window);
        const QString slow = QStringLiteral("/slow?title=Slow&ms=5000");
        browseByTyping(*window, server().hostAndPort(slow) + slow);
        // Once the server has the request, the load is surely under way, and the long delay keeps
        // it unfinished while the tab is closed.
        QVERIFY(server().waitForRequest(slow));
        // During a load, Cancel takes the place of Browse and the address bar is locked. Back is
        // still off although Home was loaded before.
        QCOMPARE(commandsOf(*window), (Commands{false, true, true, false, false, false}));

        tabMenu(*window, window->TabCloseAction1);
        QCOMPARE(window->TabSet1->count(), 1);
        // No retry here: the commands must have left the loading state by the time the menu choice
        // is done.
        QCOMPARE(commandsOf(*window), Idle);
        QCOMPARE(window->Edit1->currentText(), address(QStringLiteral("/page?title=First")));

        // The remaining tab takes typing and Enter.
        browseByTyping(*window, server().hostAndPort() + QStringLiteral("/page?title=After"));
        QVERIFY(waitForLoad(window->GetChromium(0), address(QStringLiteral("/page?title=After"))));
        // First now lies behind After, so back is on.
        QTRY_COMPARE(commandsOf(*window), IdleWithBack);
    }

    void switchingTabsDuringALoadShowsTheSelectedTab()
    {
        auto window = twoTabs(QStringLiteral("/page?title=A"));
        QVERIFY(window);
        const QString slow = QStringLiteral("/slow?title=B&ms=2000");
        browseByTyping(*window, server().hostAndPort(slow) + slow);
        QVERIFY(server().waitForRequest(slow));

        // Tab 1 is still loading here, with Cancel on and the bar locked; neither may be carried
        // over to tab 0.
        clickTab(window->TabSet1, 0);
        QCOMPARE(window->TabSet1->currentIndex(), 0);
        QCOMPARE(commandsOf(*window), Idle);
        QCOMPARE(window->Edit1->currentText(), address(QStringLiteral("/page?title=A")));

        // B finishes in the background: A's bar and commands stay A's.
        QVERIFY(waitForLoad(window->GetChromium(1), address(slow)));
        // Lets updates posted by B's load run before the comparison. Without this the checks could
        // pass merely because they came too early.
        QVERIFY(queuedCallsHaveRun());
        QCOMPARE(commandsOf(*window), Idle);
        QCOMPARE(window->Edit1->currentText(), address(QStringLiteral("/page?title=A")));
        QTRY_COMPARE(window->tabCaption(1), QStringLiteral("B..."));

        clickTab(window->TabSet1, 1);
        // B went from Home to the slow page, so it has one step back.
        QCOMPARE(commandsOf(*window), IdleWithBack);
        QCOMPARE(window->Edit1->currentText(), address(slow));
    }

    void closingATabShowsTheNowSelectedTabsAddressAndHistory()
    {
        auto window = createWindow({address(QStringLiteral("/page?title=P1"))});
        TChromium *view = window->GetChromium(0);
        QVERIFY(waitForLoad(view, address(QStringLiteral("/page?title=P1"))));
        // The second page gives this tab a step back, which the new tab will not have.
        browseByTyping(*window, server().hostAndPort() + QStringLiteral("/page?title=P2"));
        QVERIFY(waitForLoad(view, address(QStringLiteral("/page?title=P2"))));

        tabMenu(*window, window->AddTabAction1);
        QVERIFY(waitForLoad(window->GetChromium(1), address(QStringLiteral("/page?title=Home"))));
        // Back is off for the new tab, so finding it on after the close shows that it was worked
        // out again for the remaining tab.
        QCOMPARE(commandsOf(*window), Idle);
        tabMenu(*window, window->TabCloseAction1);

        QCOMPARE(window->TabSet1->count(), 1);
        QCOMPARE(window->Edit1->currentText(), address(QStringLiteral("/page?title=P2")));
        QCOMPARE(commandsOf(*window), IdleWithBack);
        // The last tab cannot be closed.
        QVERIFY(!window->TabCloseAction1->isEnabled());
    }

    void backgroundEventsLeaveTheSelectedTabsBackAndForward()
    {
        auto window = twoTabs(QStringLiteral("/page?title=Old"));
        QVERIFY(window);
        // The background tab gains history; the selected one has none.
        clickTab(window->TabSet1, 0);
        // Records each state that the action passes through. Comparing only at the end would miss
        // a back button that was enabled for a moment and disabled again.
        QList<bool> backStates;
        connect(window->BackAction1, &QAction::changed, this,
                [&] { backStates.append(window->BackAction1->isEnabled()); });
        TChromium *background = window->GetChromium(1);
        // Loaded through the view itself, as the address bar would act on the selected tab.
        background->Load(address(QStringLiteral("/links")));
        QVERIFY(waitForLoad(background, address(QStringLiteral("/links"))));
        QTRY_COMPARE(window->tabCaption(1), QStringLiteral("Links..."));
        QVERIFY(queuedCallsHaveRun());

        QVERIFY2(!backStates.contains(true), "back was enabled by the background tab");
        QCOMPARE(commandsOf(*window), Idle);
        clickTab(window->TabSet1, 1);
        QCOMPARE(commandsOf(*window), IdleWithBack);
    }

    void anAnchorOfThePageShownEndsTheWait()
    {
        const QString page = address(QStringLiteral("/links"));
        auto window = createWindow({page});
        QVERIFY(waitForLoad(window->GetChromium(0), page));
        // The address differs from the page shown only in its fragment, so the browser moves
        // within the document instead of loading it anew. The test therefore watches the commands
        // and does not call waitForLoad().
        browseByTyping(*window, page + QStringLiteral("#two"));
        QTRY_COMPARE(commandsOf(*window), IdleWithBack);
        QCOMPARE(window->Edit1->currentText(), page + QStringLiteral("#two"));

        // Back within the page ends at once too.
        click(toolButtonFor(window->ActionToolBar1, window->BackAction1));
        QTRY_COMPARE(window->Edit1->currentText(), page);
        // After going back, forward is on and back is off.
        QTRY_COMPARE(commandsOf(*window), (Commands{true, false, true, true, false, true}));
    }

    void aNewTabShowsItsAddressAtOnce()
    {
        auto window = createWindow({address(QStringLiteral("/page?title=First"))});
        QVERIFY(waitForLoad(window->GetChromium(0), address(QStringLiteral("/page?title=First"))));
        tabMenu(*window, window->AddTabAction1);
        QCOMPARE(window->TabSet1->currentIndex(), 1);
        QCOMPARE(window->Edit1->currentText(), address(QStringLiteral("/page?title=Home")));
        QVERIFY(window->Edit1->isEnabled());
    }

    void rightClickOnAnyPartOfAToolBarShowsTheSettingsMenu()
    {
        auto window = createWindow({address(QStringLiteral("/page?title=Bars"))});
        QVERIFY(waitForLoad(window->GetChromium(0), address(QStringLiteral("/page?title=Bars"))));
        // With no history, Back is disabled, so the loop below also meets a button that takes no
        // ordinary click.
        QVERIFY(!window->BackAction1->isEnabled());
        window->resize(560, 400); // the menu fits on the screen at every button
        QTRY_COMPARE(window->width(), 560);
        for (QToolBar *bar : {window->ActionToolBar1, window->ActionToolBar2}) {
            const auto buttons = bar->findChildren<QToolButton *>();
            for (QToolButton *button : buttons) {
                // A tool bar has buttons of its own too, such as the extension button that stays
                // hidden while everything fits.
                if (!button->isVisible())
                    continue;
                const QPoint at = button->rect().center();
                rightClick(button, at);
                QTRY_VERIFY2(window->PopupActionBar1->isVisible(),
                             qPrintable(button->objectName() + QLatin1Char(' ') + button->text()));
                QCOMPARE(window->PopupActionBar1->pos(), button->mapToGlobal(at));
                // The menu is closed before the next button is tried; left open, it would make the
                // next visibility check pass by itself.
                pressKey(window->PopupActionBar1, Qt::Key_Escape);
                QTRY_VERIFY(!window->PopupActionBar1->isVisible());
            }
        }
    }
};

// The class is defined in this source file, so the moc output is included after it for Q_OBJECT to
// link.
MISTPANE_TEST_MAIN(TabStateTest)
#include "tst_tabstate.moc"
