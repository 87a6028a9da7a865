// The keys every browser has, the tab strip's mouse, find in page, zoom, full screen and
// printing, on the real engine with keys sent through the window.
#include "app/KeyTable.h"
#include "app/MainUnit.h"
#include "browsing/BrowserTabs.h"
#include "browsing/FindBar.h"
#include "browsing/TTabObject.h"
#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPdfDocument>
#include <QPrinter>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWebEngineHistory>

using namespace TestSupport;

namespace {

// Each test opens a browser window on pages from the test server, sends it key presses, clicks and
// scripts, and checks what its tabs, views, address bar and notices show afterwards. Settings are
// wiped before each test, so no window inherits a home page or zoom level from another. A test
// first waits for its page to load, since keys and scripts need a page that can answer. Results
// that come back from the web engine are polled with the QTRY macros, while plain checks demand
// that the effect is there as soon as the key press or click returns.
QString pageUrl(const QString &title)
{
    // The title goes into the address as it is, so a caller with spaces must write them as %20, as
    // findInPage does.
    return server().url(QStringLiteral("/page?title=") + title).toString();
}

// Whether a tab's close button shows.
bool closeButtonShown(QTabBar *strip, int position)
{
    // The widget style decides which side of a tab carries the close button, so both sides are
    // asked.
    for (auto side : {QTabBar::RightSide, QTabBar::LeftSide}) {
        // tabButton gives null for a side without a button. isVisibleTo looks at the button's
        // state relative to the strip, so the answer does not depend on the window itself being on
        // screen.
        if (QWidget *button = strip->tabButton(position, side))
            return button->isVisibleTo(strip);
    }
    // A tab with no button on either side counts as not showing one.
    return false;
}

} // namespace

class BrowserKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Wiping comes first, or it could take the home page stored next with it. Tests that open
        // a new tab rely on that page being the one titled Home.
        clearSettings();
        storeHomePage(pageUrl(QStringLiteral("Home")));
    }

    void noKeyRunsTwoCommands()
    {
        // One set for the whole table, so a key listed twice fails whether the two entries belong
        // to different commands or to the same one.
        QSet<QKeySequence> seen;
        for (const KeyCommand &entry : keyTable()) {
            for (const QKeySequence &key : shortcutsOf(entry.command)) {
                QVERIFY2(!seen.contains(key), qPrintable(key.toString()));
                seen.insert(key);
            }
        }
        // The tooltip is the caption followed by the command's keys in brackets, in table order
        // and parted by commas.
        QCOMPARE(toolTipWithKeys(QStringLiteral("タブを閉じる"), Command::TabCloseAction1),
                 QStringLiteral("タブを閉じる (Ctrl+W, Ctrl+F4)"));
    }

    void everyCommandOfTheTableIsTheWindowsAndShowsItsKeys()
    {
        auto window = createWindow({pageUrl(QStringLiteral("One"))});
        for (const KeyCommand &entry : keyTable()) {
            // A command of the system's table runs by keys of a command beside it.
            auto *action = window->findChild<QAction *>(QLatin1String(commandName(entry.command)) + QStringLiteral("Keys"));
            // The name with "Keys" is tried first because, where both actions exist, that one
            // carries the shortcuts; the plain name is the fallback.
            if (!action)
                action = window->findChild<QAction *>(QLatin1String(commandName(entry.command)));
            QVERIFY2(action, commandName(entry.command));
            // Lists are equal only with the same keys in the same order, so a reordered table
            // entry must reach the action in its new order too.
            QCOMPARE(action->shortcuts(), shortcutsOf(entry.command));
        }
        QCOMPARE(parts(window).command(Command::BackAction1)->toolTip(), QStringLiteral("戻る (Alt+Left)"));
        QCOMPARE(parts(window).command(Command::ReloadAction1)->toolTip(), QStringLiteral("再読み込み (F5, Ctrl+R)"));
        // No menu of the window gained an entry but the preferences' one.
        QCOMPARE(parts(window).tabMenu()->actions().size(), 3);
        // Separators are actions as well and are part of these counts.
        QCOMPARE(parts(window).settingsMenu()->actions().size(), 8);
    }

    // The keys act alike with the keyboard in the address bar and in the page.
    void tabKeys_data()
    {
        // Each row runs tabKeys once from the start, with fresh settings and a new window, so the
        // two focus places cannot influence each other.
        QTest::addColumn<bool>("inPage");
        QTest::newRow("keyboard in the address bar") << false;
        QTest::newRow("keyboard in the page") << true;
    }

    void tabKeys()
    {
        QFETCH(bool, inPage);
        const QString one = pageUrl(QStringLiteral("One"));
        auto window = createWindow({one});
        QVERIFY(waitForLoad(parts(window).view(0), one));
        // Called again before several steps, since keys such as Ctrl+T move the keyboard
        // elsewhere. The target is looked up on each call because the tab in front changes in
        // between.
        const auto focus = [&] {
            QWidget *target = inPage ? pageWidget(parts(window).view())
                                     : static_cast<QWidget *>(parts(window).addressBar());
            target->setFocus();
            // The page's widget may hand the focus to a child, so a focused descendant counts as
            // well.
            QTRY_VERIFY(target->hasFocus() || target->isAncestorOf(QApplication::focusWidget()));
        };
        focus();

        // Ctrl+T: a new tab with the home page, the keyboard in the address bar.
        pressKey(window.get(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(parts(window).tabStrip()->count(), 2);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 1);
        // This holds for both rows: even when the keyboard was in the page, a new tab takes it to
        // the address bar.
        QVERIFY(parts(window).addressBar()->hasFocus());
        QVERIFY(waitForLoad(parts(window).view(1), pageUrl(QStringLiteral("Home"))));
        // Ctrl+T has just moved the keyboard to the address bar, so the row's own place is
        // restored before the next keys.
        focus();

        // Ctrl+Tab, Ctrl+PgUp, Ctrl+1 and Ctrl+9 go round the tabs.
        pressKey(window.get(), Qt::Key_Tab, Qt::ControlModifier);
        // With two tabs, going forward from the last one at 1 wraps round to 0; Ctrl+PgUp below
        // wraps the other way, from 0 to 1.
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 0);
        pressKey(window.get(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 1);
        pressKey(window.get(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 0);
        pressKey(window.get(), Qt::Key_9, Qt::ControlModifier);
        // Ctrl+9 means the last tab, not the ninth: with two tabs it selects index 1.
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 1);

        // Ctrl+L selects the address.
        focus();
        pressKey(window.get(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(parts(window).addressBar()->hasFocus());
        // Comparing the selection with the whole text proves that all of it is selected, so typing
        // would replace the old address.
        QCOMPARE(parts(window).addressBar()->lineEdit()->selectedText(), parts(window).addressBar()->currentText());

        // Ctrl+W closes the selected tab; the last one stays.
        focus();
        pressKey(window.get(), Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(parts(window).tabStrip()->count(), 1);
        pressKey(window.get(), Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(parts(window).tabStrip()->count(), 1);
    }

    void aClosedTabComesBackWithItsHistory()
    {
        const QString one = pageUrl(QStringLiteral("One"));
        const QString two = pageUrl(QStringLiteral("Two"));
        auto window = createWindow({one});
        QVERIFY(waitForLoad(parts(window).view(0), one));
        parts(window).command(Command::AddTabAction1)->trigger();
        TChromium *view = parts(window).view(1);
        // The home page must finish loading before the next address is typed, so that it becomes a
        // history entry of its own; the count of 2 further down depends on it.
        QVERIFY(waitForLoad(view, pageUrl(QStringLiteral("Home"))));
        browseByTyping(*window, two);
        QVERIFY(waitForLoad(view, two));

        pressKey(window.get(), Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(parts(window).tabStrip()->count(), 1);
        pressKey(window.get(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(parts(window).tabStrip()->count(), 2);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 1);
        // The view is asked for again, since the pointer taken before Ctrl+W belongs to the closed
        // tab and must not be used any more.
        TChromium *back = parts(window).view(1);
        QVERIFY(waitForLoad(back, two));
        // The two entries are Home and Two: the reopened tab brings back its whole history, not
        // just the last address.
        QCOMPARE(back->history()->count(), 2);
        // Alt+Left goes back within the reopened tab.
        QTRY_VERIFY(parts(window).command(Command::BackAction1)->isEnabled());
        pressKey(window.get(), Qt::Key_Left, Qt::AltModifier);
        QVERIFY(waitForLoad(back, pageUrl(QStringLiteral("Home"))));
        QTRY_COMPARE(parts(window).addressBar()->currentText(), pageUrl(QStringLiteral("Home")));
        // Nothing more to reopen.
        pressKey(window.get(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(parts(window).tabStrip()->count(), 2);
    }

    void reloadAndStopKeys()
    {
        const QString one = pageUrl(QStringLiteral("One"));
        auto window = createWindow({one});
        QVERIFY(waitForLoad(parts(window).view(0), one));
        // A starting count, because opening the window has already requested the page; the checks
        // below look at the growth, +1 for F5 and +2 after Ctrl+F5.
        const int before = server().requestCount(QStringLiteral("/page?title=One"));
        pressKey(window.get(), Qt::Key_F5);
        QTRY_COMPARE(server().requestCount(QStringLiteral("/page?title=One")), before + 1);
        // The first reload must be over before the second key, or the two loads could overlap and
        // the request count would no longer tell them apart.
        QVERIFY(waitForLoad(parts(window).view(0), one));
        pressKey(window.get(), Qt::Key_F5, Qt::ControlModifier);
        QTRY_COMPARE(server().requestCount(QStringLiteral("/page?title=One")), before + 2);
        QVERIFY(waitForLoad(parts(window).view(0), one));

        // Escape stops a load that takes long; the bar can browse again.
        const QString slow = QStringLiteral("/slow?title=Slow&ms=20000");
        browseByTyping(*window, server().url(slow).toString());
        // Once the server has the request, the load is truly under way and Escape has something to
        // stop.
        QVERIFY(server().waitForRequest(slow));
        QTRY_VERIFY(parts(window).command(Command::CancelAction1)->isEnabled());
        pressKey(window.get(), Qt::Key_Escape);
        // The slow page is set to 20000 ms, longer than the 5 seconds QTRY_VERIFY waits by
        // default, so the command going off shows that Escape worked and not that the page
        // finished.
        QTRY_VERIFY(!parts(window).command(Command::CancelAction1)->isEnabled());
        QVERIFY(parts(window).command(Command::BrowseAction1)->isEnabled());
    }

    void whatTheUserTypesOutlivesTheAddressThePageChangesMeanwhile()
    {
        const QString first = pageUrl(QStringLiteral("First"));
        auto window = createWindow({first});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, first));
        // The page changes its own address a little later (as pages of one-page sites do);
        // meanwhile the user types another address into the bar.
        runScript(view->page(), QStringLiteral("setTimeout(() => history.pushState({}, '', '/page?title=Pushed'), 800); true"));
        click(parts(window).addressBar()->lineEdit());
        // Selecting everything first makes the typed text replace the current address instead of
        // being added to it.
        pressKey(window.get(), Qt::Key_A, Qt::ControlModifier);
        // Typed without a scheme, as a user would; the last check expects the full address, so
        // browsing has to complete it.
        const QString typed = server().hostAndPort() + QStringLiteral("/page?title=Typed");
        typeText(window.get(), typed);
        // Waits until the engine itself reports the new address, which comes after the typing
        // because of the 800 ms delay in the page's script.
        QTRY_COMPARE_WITH_TIMEOUT(view->url().toString(), pageUrl(QStringLiteral("Pushed")), 20000);
        // Handlers still queued after the address change get their turn here; without this an
        // overwrite of the bar arriving late would slip past the next check.
        QVERIFY(queuedCallsHaveRun());
        QCOMPARE(parts(window).addressBar()->currentText(), typed);
        QCOMPARE(parts(window).record(0)->URL, pageUrl(QStringLiteral("Pushed"))); // the tab knows
        // And it is what Return browses.
        pressKey(window.get(), Qt::Key_Return);
        QVERIFY(waitForLoad(view, pageUrl(QStringLiteral("Typed"))));
        QCOMPARE(parts(window).addressBar()->currentText(), pageUrl(QStringLiteral("Typed")));
    }

    void escapeInAFieldOfThePageIsThePages()
    {
        const QString popups = server().url(QStringLiteral("/popups")).toString();
        auto window = createWindow({popups});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, popups));
        // The keyboard in the page's field, while the page goes to one that takes long.
        QWidget *page = pageWidget(view);
        page->setFocus();
        QTRY_VERIFY(page->hasFocus());
        // The window's focus was set first; now the field inside the document gets it, as the
        // engine keeps the two apart.
        runScript(view->Browser(), QStringLiteral("document.querySelector('input').focus()"));
        // The engine switches input methods on for the widget when an editable field has the
        // focus, which shows from outside that the field is ready for keys.
        QTRY_VERIFY_WITH_TIMEOUT(page->testAttribute(Qt::WA_InputMethodEnabled), 20000);
        const QString slow = QStringLiteral("/slow?title=SlowField&ms=3000");
        // The timer lets the script return before the navigation starts, so runScript gets its
        // answer from the page that is still there.
        runScript(view->Browser(), QStringLiteral("setTimeout(() => location = '%1', 0)").arg(server().url(slow).toString()));
        QVERIFY(server().waitForRequest(slow));
        QTRY_VERIFY(parts(window).command(Command::CancelAction1)->isEnabled());
        pressKey(window.get(), Qt::Key_Escape);
        // The key has passed through the window's queue and the page has replied, so a stop caused
        // by Escape would show by now. Polling would be useless here, as the expected state is
        // already there.
        QVERIFY(queuedCallsHaveRun() && pageHasAnswered(view->Browser()));
        QVERIFY(parts(window).command(Command::CancelAction1)->isEnabled()); // still loading
        // The slow page arriving in full is the second proof that Escape did not cancel the load.
        QVERIFY(waitForLoad(view, server().url(slow).toString()));
    }

    void theTabStripsMouse()
    {
        auto window = createWindow({pageUrl(QStringLiteral("One"))});
        QVERIFY(waitForLoad(parts(window).view(0), pageUrl(QStringLiteral("One"))));
        parts(window).command(Command::AddTabAction1)->trigger();
        parts(window).command(Command::AddTabAction1)->trigger();
        QTabBar *strip = parts(window).tabStrip();
        QCOMPARE(strip->count(), 3);
        QVERIFY(waitForLoad(parts(window).view(2), pageUrl(QStringLiteral("Home"))));

        // The close button shows on the selected tab, and on a tab under the mouse.
        QTRY_VERIFY(closeButtonShown(strip, 2));
        // Tab 0 is neither selected nor under the mouse yet, which makes the hover below the cause
        // of its button appearing.
        QVERIFY(!closeButtonShown(strip, 0));
        hover(strip, strip->tabRect(0).center());
        QTRY_VERIFY(closeButtonShown(strip, 0));
        QVERIFY(!closeButtonShown(strip, 1));
        // A tooltip tells the whole title and the address.
        QTRY_COMPARE(strip->tabToolTip(0), QStringLiteral("One\n") + pageUrl(QStringLiteral("One")));

        // A tab dragged to the end takes its view and record along.
        TChromium *first = parts(window).view(0);
        strip->moveTab(0, 2);
        // Views follow the strip's order: moving 0 to 2 puts the first view last and shifts the
        // other two down to 0 and 1.
        QCOMPARE(parts(window).view(2), first);
        QCOMPARE(parts(window).record(2)->URL, pageUrl(QStringLiteral("One")));
        // The selected tab slid from 2 to 1 during the move, so this really changes the tab and
        // makes the address bar follow.
        strip->setCurrentIndex(2);
        QTRY_COMPARE(parts(window).addressBar()->currentText(), pageUrl(QStringLiteral("One")));

        // A middle click closes the tab clicked; its close button closes it too.
        click(strip, strip->tabRect(2).center(), Qt::MiddleButton);
        QCOMPARE(strip->count(), 2);
        // The pointer is only compared here, not followed, because closing the tab may have
        // destroyed the view.
        QVERIFY(!parts(window).views().contains(first));
        strip->setCurrentIndex(0);
        QTRY_VERIFY(closeButtonShown(strip, 0));
        // The button is a child of the strip, so its geometry is already in the strip's
        // coordinates and can be clicked there directly.
        const QRect button = strip->tabButton(0, QTabBar::RightSide)
                ? strip->tabButton(0, QTabBar::RightSide)->geometry()
                : strip->tabButton(0, QTabBar::LeftSide)->geometry();
        click(strip, button.center());
        QCOMPARE(strip->count(), 1);
    }

    void windowCloseClosesOnlyATabAScriptOpened()
    {
        const QString popups = server().url(QStringLiteral("/popups")).toString();
        auto window = createWindow({popups});
        TChromium *opener = parts(window).view(0);
        QVERIFY(waitForLoad(opener, popups));
        runScript(opener->Browser(), QStringLiteral("openNamed()"));
        QTRY_COMPARE(parts(window).tabStrip()->count(), 2);
        TChromium *opened = parts(window).view(1);
        QVERIFY(waitForLoad(opened, pageUrl(QStringLiteral("Opened"))));
        runScript(opened->Browser(), QStringLiteral("window.close()"));
        QTRY_COMPARE(parts(window).tabStrip()->count(), 1);
        // The user's own tab stays, whatever its script says.
        runScript(opener->Browser(), QStringLiteral("window.close()"));
        // The count is expected to stay the same, so the test waits for the page's answer first;
        // checking straight away would pass before the script had any effect.
        QVERIFY(pageHasAnswered(opener->Browser()));
        QCOMPARE(parts(window).tabStrip()->count(), 1);
    }

    void aBlockedPopupIsToldAndOpensWhenClicked()
    {
        const QString flood = server().url(QStringLiteral("/flood")).toString();
        auto window = createWindow({flood});
        TChromium *opener = parts(window).view(0);
        QVERIFY(waitForLoad(opener, flood));
        // The page's first pop-up opens unasked; the next one is blocked and told.
        runScript(opener->Browser(), QStringLiteral("flood(1)"));
        QTRY_COMPARE(parts(window).tabStrip()->count(), 2);
        parts(window).tabStrip()->setCurrentIndex(0);
        QCOMPARE(runScript(opener->Browser(), QStringLiteral("flood(2)")).toInt(), 0);
        auto *notice = window->findChild<QToolButton *>(QStringLiteral("PopupNotice1"));
        QVERIFY(notice);
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("ポップアップをブロックしました — クリックで開く"));
        // The last one blocked opens beside its opener.
        const QString blocked = server().url(QStringLiteral("/page?title=Flood1")).toString();
        QCOMPARE(notice->toolTip(), blocked);
        click(notice);
        QCOMPARE(parts(window).tabStrip()->count(), 3);
        // The opener is tab 0, so beside it means index 1, which pushes the earlier pop-up to 2.
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 1);
        QVERIFY(waitForLoad(parts(window).view(1), blocked));
        // Opening the blocked page uses the notice up, and it has to be gone without another load
        // or tab change.
        QVERIFY(notice->isHidden());
    }

    void findInPage()
    {
        // The word stands there three times in different case: three hits while case is ignored,
        // one when it must match.
        const QString words = pageUrl(QStringLiteral("apple%20Apple%20APPLE%20pie"));
        auto window = createWindow({words});
        QVERIFY(waitForLoad(parts(window).view(0), words));
        FindBar *bar = parts(window).findBar();
        QVERIFY(bar->isHidden());
        pressKey(window.get(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(bar->isVisible());
        auto *field = bar->findChild<QLineEdit *>(QStringLiteral("FindText1"));
        QVERIFY(field->hasFocus());
        typeText(window.get(), QStringLiteral("apple"));
        // The engine searches in the background, so the count is polled after each change.
        QTRY_COMPARE(bar->countText(), QStringLiteral("1 / 3 件"));
        pressKey(window.get(), Qt::Key_F3);
        QTRY_COMPARE(bar->countText(), QStringLiteral("2 / 3 件"));
        pressKey(window.get(), Qt::Key_F3, Qt::ShiftModifier);
        QTRY_COMPARE(bar->countText(), QStringLiteral("1 / 3 件"));
        bar->findChild<QCheckBox *>(QStringLiteral("FindMatchCase1"))->setChecked(true);
        // Only the lower-case word is left, and the position starts again within the smaller
        // total.
        QTRY_COMPARE(bar->countText(), QStringLiteral("1 / 1 件"));
        // Taken while there is a hit, so the background checked below can only come from the
        // failed search.
        QVERIFY(field->styleSheet().isEmpty());

        // Nothing found: the field turns red.
        typeText(window.get(), QStringLiteral("zz"));
        // The keyboard is still in the field, so the letters are added to "apple" and the search
        // is now for "applezz".
        QTRY_COMPARE(bar->countText(), QStringLiteral("見つかりません"));
        QVERIFY(field->styleSheet().contains(QLatin1String("background")));

        // Another tab has its own bar, closed; back on this tab it shows again.
        parts(window).command(Command::AddTabAction1)->trigger();
        QVERIFY(bar->isHidden());
        parts(window).tabStrip()->setCurrentIndex(0);
        QVERIFY(bar->isVisible());
        QCOMPARE(field->text(), QStringLiteral("applezz"));
        // Changing tabs may have moved the keyboard, and Escape is meant to be pressed in the
        // bar's own field here.
        field->setFocus();
        pressKey(window.get(), Qt::Key_Escape);
        QVERIFY(bar->isHidden());
    }

    void zoomKeysAndTheWheelAreKeptPerSite()
    {
        const QString one = pageUrl(QStringLiteral("One"));
        auto window = createWindow({one});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, one));
        auto *label = window->findChild<QLabel *>(QStringLiteral("ZoomLabel1"));
        QVERIFY(label->isHidden());
        pressKey(window.get(), Qt::Key_Plus, Qt::ControlModifier);
        // Rounded to whole percent, since a factor such as 1.1 has no exact binary form.
        QCOMPARE(qRound(view->zoomFactor() * 100), 110);
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("110%"));
        // Ctrl and the wheel over the page: one step a notch.
        QWidget *page = pageWidget(view);
        // An angle of 120 is one notch of an ordinary wheel, so this single event must take the
        // zoom from 110 to exactly the next level, 125.
        QWheelEvent wheel(QPointF(50, 50), page->mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page, &wheel);
        QCOMPARE(qRound(view->zoomFactor() * 100), 125);

        // The site keeps its level: in the store and for its next page.
        TRegistry registry;
        QVERIFY(registry.openKeyReadOnly(SettingsKeys::Zoom));
        // The level is stored in percent under the host alone, without the port.
        QCOMPARE(registry.readInteger(QStringLiteral("127.0.0.1")), std::optional<qint32>(125));
        parts(window).command(Command::AddTabAction1)->trigger();
        QVERIFY(waitForLoad(parts(window).view(1), pageUrl(QStringLiteral("Home"))));
        // Polled because the new tab takes over the site's level on its own, with no key pressed
        // in it.
        QTRY_COMPARE(qRound(parts(window).view(1)->zoomFactor() * 100), 125);

        pressKey(window.get(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(qRound(parts(window).view(1)->zoomFactor() * 100), 100);
        QVERIFY(label->isHidden());
        // Thirty presses are more than there are levels below 100, so the later ones meet the
        // lower limit and must leave the zoom at 25.
        for (int i = 0; i < 30; ++i)
            pressKey(window.get(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(qRound(parts(window).view(1)->zoomFactor() * 100), 25);
    }

    void fullScreenHidesTheBarsAndComesBack()
    {
        const QString full = server().url(QStringLiteral("/fullscreen")).toString();
        auto window = createWindow({full});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, full));
        window->show();
        // Remembered so that going full screen can be shown to leave the window's opacity alone.
        const double opacity = window->windowOpacity();
        pressKey(window.get(), Qt::Key_F11);
        QVERIFY(!parts(window).tabStrip()->isVisible());
        QVERIFY(!parts(window).statusBar()->isVisible());
        QVERIFY(!parts(window).addressBar()->isVisible());
        QCOMPARE(window->windowOpacity(), opacity);
        pressKey(window.get(), Qt::Key_F11);
        QVERIFY(parts(window).tabStrip()->isVisible());
        QVERIFY(parts(window).statusBar()->isVisible());
        QVERIFY(parts(window).addressBar()->isVisible());

        // The page's own request, and Escape leaves it.
        click(pageWidget(view), QPoint(100, 100));
        QTRY_VERIFY(!parts(window).tabStrip()->isVisible());
        // The bars show the window's side; this asks the document whether it also believes it is
        // full screen. Both must agree on the way in and on the way out.
        QTRY_VERIFY(runScript(view->Browser(), QStringLiteral("!!document.fullscreenElement")).toBool());
        pressKey(window.get(), Qt::Key_Escape);
        QTRY_VERIFY(parts(window).tabStrip()->isVisible());
        QTRY_VERIFY(!runScript(view->Browser(), QStringLiteral("!!document.fullscreenElement")).toBool());
    }

    void aPagePrintedToPdfHasItsText()
    {
        const QString words = pageUrl(QStringLiteral("PrintedWords"));
        auto window = createWindow({words});
        QVERIFY(waitForLoad(parts(window).view(0), words));
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("page.pdf"));
        // Printing runs on after the call returns, so the printer is handed over by unique_ptr and
        // does not depend on this scope to stay alive.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        bool printed = false;
        // The return value tells whether the job was accepted, and the callback later tells
        // whether it succeeded; it writes to a local, so the test has to wait for it.
        QVERIFY(parts(window).tabs()->print(0, std::move(printer), [&printed](bool success) { printed = success; }));
        QTRY_VERIFY_WITH_TIMEOUT(printed, 30000);
        QPdfDocument pdf;
        // Read only after the callback reported success, when the file is complete.
        QCOMPARE(pdf.load(file), QPdfDocument::Error::None);
        QVERIFY(pdf.pageCount() >= 1);
        // Finding the title as text shows that the page was printed as characters and not as a
        // picture.
        QVERIFY2(pdf.getAllText(0).text().contains(QLatin1String("PrintedWords")),
                 qPrintable(pdf.getAllText(0).text()));
    }
};

MISTPANE_TEST_MAIN(BrowserKeysTest)
#include "tst_browserkeys.moc"
