// Browsing from the address bar and the commands that follow the engine's events.
#include "app/MainUnit.h"
#include "browsing/AddressRules.h"
#include "browsing/TTabObject.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;

namespace {

// A snapshot of which browsing controls are enabled, so that a test can compare one moment of a
// load as a whole. The tests fill it by position: {false, true, false, false} means that only the
// stop command can be used.
struct CommandStates
{
    bool browse, cancel, reload, addressBar;
    bool operator==(const CommandStates &) const = default;
};

// The order here must follow the order of the fields. All four are bool, so a swapped pair would
// compile and quietly compare the wrong controls.
CommandStates statesOf(const TForm1 &w)
{
    return {w.BrowseAction1->isEnabled(), w.CancelAction1->isEnabled(),
            w.ReloadAction1->isEnabled(), w.Edit1->isEnabled()};
}

// Lists the address bar's drop-down from top to bottom, oldest entry first, as the comparisons
// below expect.
QStringList historyOf(const TForm1 &w)
{
    QStringList items;
    for (int i = 0; i < w.Edit1->count(); ++i)
        items.append(w.Edit1->itemText(i));
    return items;
}

} // namespace

// Each test builds its own window, loads a starting page, and then drives the address bar or the
// commands while watching tab records, captions and enabled states. Where a request went is read
// from the test server if it was served, or from the list of blocked requests if it was meant for
// another host. Settings and that list are shared and cleared before each test, but the server's
// request counts are not, so tests compare with an earlier count or use a title of their own.
class NavigationTest : public QObject
{
    Q_OBJECT

    QString m_start;

private slots:
    // Runs before every test function and before every row of a data-driven one. The stored home
    // page is also what a new tab loads, which backgroundTabLoadsLeaveTheAddressBarAlone() depends
    // on.
    void init()
    {
        clearSettings();
        clearBlockedRequests();
        m_start = server().url(QStringLiteral("/page?title=Start")).toString();
        storeHomePage(server().url(QStringLiteral("/page?title=Home")).toString());
    }

    void browsingABareDomainLoadsItWithHttpInFront()
    {
        auto window = createWindow({m_start});
        TChromium *view = window->GetChromium(0);
        QVERIFY(waitForLoad(view, m_start));

        QList<CommandStates> atLoadStart;
        // Connected only after the starting page has loaded, so just the browsed address is
        // recorded. The states have to be taken inside the signal, because they may have changed
        // again by the time a wait returns.
        connect(view, &TChromium::OnLoadStart, this,
                [&] { atLoadStart.append(statesOf(*window)); });

        const QString typed = server().hostAndPort() + QStringLiteral("/page?title=Bare");
        window->Edit1->setEditText(typed);
        window->BrowseAction1->trigger();
        // Read straight after the trigger with no event loop in between: the command itself must
        // lock the controls and not leave that to the engine's first event.
        QCOMPARE(statesOf(*window), (CommandStates{false, true, false, false}));
        QCOMPARE(window->Edit1->currentText(), QStringLiteral("http://") + typed);
        QCOMPARE(historyOf(*window), QStringList{typed});

        QVERIFY(waitForLoad(view, QStringLiteral("http://") + typed));
        QTRY_COMPARE(statesOf(*window), (CommandStates{true, false, true, true}));
        QCOMPARE(atLoadStart.size(), 1);
        // Reload comes back when the load starts; browse and the address bar stay locked until it
        // ends. The three snapshots thus go from {0,1,0,0} through {0,1,1,0} to {1,0,1,1}.
        QCOMPARE(atLoadStart.first(), (CommandStates{false, true, true, false}));
        QCOMPARE(window->Edit1->currentText(), QStringLiteral("http://") + typed);
        // The starting page lies behind the new one, so there is a way back, and nothing lies
        // ahead.
        QVERIFY(window->BackAction1->isEnabled());
        QVERIFY(!window->ForwardAction1->isEnabled());
        QTRY_COMPARE(window->tabCaption(0), QStringLiteral("Bare..."));
    }

    void enterInTheAddressBarBrowsesAndKeepsOneHistoryEntryPerText()
    {
        auto window = createWindow({m_start});
        TChromium *view = window->GetChromium(0);
        QVERIFY(waitForLoad(view, m_start));

        const QString address = server().url(QStringLiteral("/page?title=Typed")).toString();
        // The main Enter key and the one on the keypad are different keys in Qt. Browsing the same
        // address with both also shows that the second time adds no history entry.
        for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
            click(window->Edit1->lineEdit());
            // Selects the old text so that typing replaces it.
            pressKey(window.get(), Qt::Key_A, Qt::ControlModifier);
            typeText(window.get(), address);
            pressKey(window.get(), enter);
            QCOMPARE(window->Edit1->isEnabled(), false); // browsing
            QVERIFY(waitForLoad(view, address));
            QTRY_VERIFY(window->Edit1->isEnabled());
        }
        QCOMPARE(historyOf(*window), QStringList{address});
        QCOMPARE(window->Edit1->currentText(), address); // no carriage return went in

        // The same text in other letter case is another entry.
        click(window->Edit1->lineEdit());
        // Home and four deletions remove "http" and leave "://...", in front of which "HTTP" is
        // then typed.
        pressKey(window.get(), Qt::Key_Home);
        for (int i = 0; i < 4; ++i)
            pressKey(window.get(), Qt::Key_Delete);
        typeText(window.get(), QStringLiteral("HTTP"));
        pressKey(window.get(), Qt::Key_Enter);
        QCOMPARE(historyOf(*window), (QStringList{address, QString(address).replace(0, 4, QStringLiteral("HTTP"))}));
        // The engine turns the scheme into lower case, so the load is awaited under the original
        // address although the history holds the other spelling.
        QVERIFY(waitForLoad(view, address));
    }

    void enterOnTheOpenHistoryListBrowsesTheHighlightedEntry()
    {
        auto window = createWindow({m_start});
        TChromium *view = window->GetChromium(0);
        QVERIFY(waitForLoad(view, m_start));
        const QString first = server().url(QStringLiteral("/page?title=First")).toString();
        const QString second = server().url(QStringLiteral("/page?title=Second")).toString();
        for (const QString &address : {first, second}) {
            browseByTyping(*window, address);
            QVERIFY(waitForLoad(view, address));
            QTRY_VERIFY(window->Edit1->isEnabled());
        }

        // Arrow keys on the closed list only fill the bar.
        click(window->Edit1->lineEdit());
        // The bar holds the second address, so one step up gives the first.
        pressKey(window.get(), Qt::Key_Up);
        QCOMPARE(window->Edit1->currentText(), first);
        QVERIFY(window->Edit1->isEnabled());
        // Nothing is supposed to happen, so the test first lets queued calls run and the page
        // answer. Only then does an unchanged address show that no load was started.
        QVERIFY(queuedCallsHaveRun() && pageHasAnswered(view->Browser()));
        QCOMPARE(view->Browser()->url().toString(), second);

        pressKey(window.get(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(window->Edit1->view()->isVisible());
        // The key presses must go to the open list, which is a pop-up window of its own, and not
        // to the main window.
        QWidget *list = QApplication::activePopupWidget();
        QVERIFY(list);
        pressKey(list, Qt::Key_Home);
        pressKey(list, Qt::Key_Return);
        QTRY_VERIFY(!window->Edit1->view()->isVisible());
        QCOMPARE(window->Edit1->currentText(), first);
        QCOMPARE(window->Edit1->isEnabled(), false); // browsing
        QVERIFY(waitForLoad(view, first));
        // Browsing an entry picked from the list neither adds a copy nor changes the order.
        QCOMPARE(historyOf(*window), (QStringList{first, second}));
    }

    // The bar shows the address as the engine loads it, fully encoded: decoded, "%20"
    // would be a space and Return on the page's own address would search for it.
    void thePagesOwnAddressBrowsesTheSameRequestAgain_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("served"); // else blocked (another host)
        // Written fully encoded, because these strings are compared with the address bar letter by
        // letter.
        QTest::newRow("an escaped space")
                << server().url(QStringLiteral("/page?q=a%20b&title=Space")).toString(QUrl::FullyEncoded) << true;
        QTest::newRow("a Japanese query")
                << server().url(QStringLiteral("/page?title=%E6%97%A5%E6%9C%AC")).toString(QUrl::FullyEncoded)
                << true;
        // "xn--wgv71a" is the encoded form of 日本. The test loads the Unicode form and expects to
        // see this one.
        QTest::newRow("an international host") << QStringLiteral("http://xn--wgv71a.example/") << false;
    }

    void thePagesOwnAddressBrowsesTheSameRequestAgain()
    {
        QFETCH(QString, address);
        QFETCH(bool, served);
        auto window = createWindow({m_start});
        TChromium *view = window->GetChromium(0);
        QVERIFY(waitForLoad(view, m_start));
        const QUrl url(address);
        // The form in which the server's requests are looked up: path and query without host. It
        // is not used for the row that is blocked.
        const QString recorded = url.path() + QLatin1Char('?') + url.query();
        // Opened as a link would: the host in Unicode for the international one.
        view->Load(served ? address : QStringLiteral("http://日本.example/"));
        if (served)
            QVERIFY(server().waitForRequest(recorded));
        else
            QTRY_VERIFY_WITH_TIMEOUT(blockedRequests().contains(address), 20000);
        // The bar has to show the encoded address even where the load was given a Unicode host,
        // and the tab's record has to agree with it.
        QTRY_COMPARE_WITH_TIMEOUT(window->Edit1->currentText(), address, 20000);
        QTRY_VERIFY(window->Edit1->isEnabled());
        QCOMPARE(window->tabObject(0)->URL, address);

        // The first load is already in this number. Browsing again must raise it by exactly one
        // for the identical string, so an address altered on its way through the bar would not be
        // counted.
        const int requestsBefore = served ? server().requestCount(recorded) : int(blockedRequests().count(address));
        click(window->Edit1->lineEdit());
        // End places the caret without changing the text, so Return acts on the address just as
        // the page left it.
        pressKey(window.get(), Qt::Key_End);
        pressKey(window.get(), Qt::Key_Return);
        if (served)
            QTRY_COMPARE_WITH_TIMEOUT(server().requestCount(recorded), requestsBefore + 1, 20000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(int(blockedRequests().count(address)), requestsBefore + 1, 20000);
        for (const QString &blocked : blockedRequests())
            QVERIFY2(!blocked.startsWith(FixedAddresses::SearchURLPrefix), qPrintable(blocked));
    }

    // A typed address that is plainly one never goes to the search engine, with its
    // password or its local host; a typed file address of a local page opens that page.
    void typedAddressesThatAreNeverSearched()
    {
        auto window = createWindow({m_start});
        TChromium *view = window->GetChromium(0);
        QVERIFY(waitForLoad(view, m_start));
        // The server is asked for the path alone, since the user name and password are not part of
        // the request path.
        const QString credentials = QStringLiteral("http://user:secret@%1/page?title=Credentials")
                                            .arg(server().hostAndPort());
        browseByTyping(*window, credentials);
        QVERIFY(server().waitForRequest(QStringLiteral("/page?title=Credentials")));
        QTRY_VERIFY(window->Edit1->isEnabled());

        const QString local = QStringLiteral("http://localhost:%1/page?title=Local").arg(server().port());
        browseByTyping(*window, local);
        // Either outcome will do, blocked or served: both show that the address was requested
        // under its own host. The 20-second limit leaves time for a slow engine.
        QTRY_VERIFY_WITH_TIMEOUT(blockedRequests().contains(local) || server().requestCount(
                                         QStringLiteral("/page?title=Local")) > 0,
                                 20000);
        QTRY_VERIFY(window->Edit1->isEnabled());

        // The folder and its page are deleted when this object goes out of scope, so it has to
        // outlive the load.
        QTemporaryDir folder;
        const QString page = folder.filePath(QStringLiteral("typed.html"));
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<title>Typed file</title>");
        // Closing writes the buffered text to disk; without it the engine could read an empty
        // page.
        file.close();
        browseByTyping(*window, QUrl::fromLocalFile(page).toString());
        QVERIFY(waitForLoad(view, QUrl::fromLocalFile(page).toString()));
        QTRY_COMPARE(view->Browser()->title(), QStringLiteral("Typed file"));
        // Looks through the blocked requests of all three addresses together, as the list was last
        // cleared in init().
        for (const QString &blocked : blockedRequests())
            QVERIFY2(!blocked.startsWith(FixedAddresses::SearchURLPrefix), qPrintable(blocked));
    }

    void aClickInTheHistoryListFillsTheBarOnly()
    {
        auto window = createWindow({m_start});
        TChromium *view = window->GetChromium(0);
        QVERIFY(waitForLoad(view, m_start));
        const QString first = server().url(QStringLiteral("/page?title=Clicked")).toString();
        const QString second = server().url(QStringLiteral("/page?title=Shown")).toString();
        for (const QString &address : {first, second}) {
            browseByTyping(*window, address);
            QVERIFY(waitForLoad(view, address));
            QTRY_VERIFY(window->Edit1->isEnabled());
        }
        // The page was already requested once while the history was being filled, so the later
        // check compares with this number and not with zero.
        const int clickedBefore = server().requestCount(QStringLiteral("/page?title=Clicked"));
        click(window->Edit1->lineEdit());
        pressKey(window.get(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(window->Edit1->view()->isVisible());
        QAbstractItemView *list = window->Edit1->view();
        // Row 0 is the address browsed first. The rectangle is in the viewport's coordinates,
        // which is why the click goes to the viewport and not to the view.
        const QRect entry = list->visualRect(list->model()->index(0, 0));
        click(list->viewport(), entry.center());
        QTRY_VERIFY(!window->Edit1->view()->isVisible());
        QCOMPARE(window->Edit1->currentText(), first);
        QVERIFY(window->Edit1->isEnabled());
        QVERIFY(queuedCallsHaveRun() && pageHasAnswered(view->Browser()));
        // Neither a new request nor a new page address: a click picks an entry, while Return on
        // the open list also browses it.
        QCOMPARE(server().requestCount(QStringLiteral("/page?title=Clicked")), clickedBefore);
        QCOMPARE(view->Browser()->url().toString(), second);
        // Return then browses it.
        pressKey(window.get(), Qt::Key_Return);
        QVERIFY(waitForLoad(view, first));
    }

    void searchWordsGoToTheSearchAddress()
    {
        auto window = createWindow({m_start});
        QVERIFY(waitForLoad(window->GetChromium(0), m_start));
        window->Edit1->setEditText(QStringLiteral("abc def"));
        window->BrowseAction1->trigger();
        QCOMPARE(window->Edit1->currentText(), QStringLiteral("abc def"));
        QTRY_VERIFY_WITH_TIMEOUT(
                blockedRequests().contains(FixedAddresses::SearchURLPrefix + QStringLiteral("abc%20def")),
                20000);
        // The blocked load ends in the engine's error page and the commands come back.
        QTRY_COMPARE_WITH_TIMEOUT(statesOf(*window), (CommandStates{true, false, true, true}), 20000);
    }

    void anAddressTheEngineCannotLoadDoesNotLeaveTheCommandsWaiting()
    {
        auto window = createWindow({m_start});
        QVERIFY(waitForLoad(window->GetChromium(0), m_start));
        window->Edit1->setEditText(QStringLiteral("ftp://a.b"));
        window->BrowseAction1->trigger();
        QCOMPARE(window->Edit1->currentText(), QStringLiteral("http://ftp://a.b"));
        QTRY_COMPARE_WITH_TIMEOUT(statesOf(*window), (CommandStates{true, false, true, true}), 20000);
    }

    void stopGivesTheCommandsBack()
    {
        auto window = createWindow({m_start});
        QVERIFY(waitForLoad(window->GetChromium(0), m_start));
        window->Edit1->setEditText(server().url(QStringLiteral("/page?title=Stopped")).toString());
        window->BrowseAction1->trigger();
        window->CancelAction1->trigger();
        // Read at once after stopping, so the stop command itself has to release the controls. The
        // reload command's state is left open here.
        const CommandStates afterStop = statesOf(*window);
        QVERIFY(afterStop.browse);
        QVERIFY(!afterStop.cancel);
        QVERIFY(afterStop.addressBar);

        // trigger() does nothing on a disabled action, so reload is enabled by hand before it is
        // used. It then disables itself, and the start of the load enables it again.
        window->ReloadAction1->setEnabled(true);
        window->ReloadAction1->trigger();
        QVERIFY(!window->ReloadAction1->isEnabled());
        QTRY_VERIFY(window->ReloadAction1->isEnabled()); // the reload's load start
    }

    void backgroundTabLoadsLeaveTheAddressBarAlone()
    {
        auto window = createWindow({m_start});
        QVERIFY(waitForLoad(window->GetChromium(0), m_start));
        // The new tab opens in front and loads the stored home page, which gives it a first page.
        // The load further down adds a second, so this tab can go back while tab 0 cannot.
        window->AddTabAction1->trigger();
        TChromium *background = window->GetChromium(1);
        QVERIFY(waitForLoad(background, server().url(QStringLiteral("/page?title=Home")).toString()));
        clickTab(window->TabSet1, 0);
        QCOMPARE(window->Edit1->currentText(), m_start);
        click(window->Edit1->lineEdit());
        pressKey(window.get(), Qt::Key_A, Qt::ControlModifier);
        typeText(window.get(), QStringLiteral("being typed"));

        const QString address = server().url(QStringLiteral("/page?title=Background")).toString();
        background->Load(address);
        QVERIFY(waitForLoad(background, address));
        QTRY_COMPARE(window->tabCaption(1), QStringLiteral("Background..."));
        // The finished background load updates its own caption and record but must not overwrite
        // text that the user is still typing in the selected tab.
        QCOMPARE(window->Edit1->currentText(), QStringLiteral("being typed"));
        QCOMPARE(window->tabObject(1)->URL, address);
        QCOMPARE(window->tabObject(0)->URL, m_start);
        QCOMPARE(window->TabSet1->currentIndex(), 0);
        QCOMPARE(window->tabCaption(0), QStringLiteral("Start..."));
        QVERIFY(!window->BackAction1->isEnabled());

        clickTab(window->TabSet1, 1);
        // Switching tabs replaces the typed text with the address of the tab now selected, and the
        // back command follows that tab's history.
        QCOMPARE(window->Edit1->currentText(), address);
        QVERIFY(window->BackAction1->isEnabled());
    }

    void titlesAreShortenedForTheCaption()
    {
        auto window = createWindow({m_start});
        TChromium *view = window->GetChromium(0);
        // Much wider than the 200 pixels allowed, so it must be cut. The record keeps the full
        // title and only the caption is shortened.
        const QString title = QStringLiteral("A rather long page title, long enough to need cutting "
                                             "down to two hundred pixels on the tab");
        const QString address = server().url(QStringLiteral("/page?title=") + QUrl::toPercentEncoding(title)).toString();
        view->Load(address);
        QVERIFY(waitForLoad(view, address));
        QTRY_COMPARE(window->tabObject(0)->Title, title);
        const QString caption = window->tabCaption(0);
        QVERIFY(caption.endsWith(QLatin1String("...")));
        // Without its three dots the caption must be an unchanged beginning of the title, and the
        // width limit below includes the dots. A short title gets them too: "abc" becomes
        // "abc...".
        QVERIFY(title.startsWith(caption.chopped(3)));
        QVERIFY(caption.size() < title.size());
        QVERIFY(window->TabSet1->fontMetrics().horizontalAdvance(caption) <= 200);
        QCOMPARE(window->ShortenTitle(200, QStringLiteral("abc")), QStringLiteral("abc..."));

        // "&" in a title shows on the tab as itself.
        const QString amp = server().url(QStringLiteral("/page?title=") + QUrl::toPercentEncoding(QStringLiteral("A & B"))).toString();
        view->Load(amp);
        QTRY_COMPARE_WITH_TIMEOUT(window->tabCaption(0), QStringLiteral("A & B..."), 20000);
        // QTabBar takes a single "&" as the mark of an access key, so the strip holds it doubled.
        // tabCaption() gives back the text as the user sees it.
        QCOMPARE(window->TabSet1->tabText(0), QStringLiteral("A && B..."));
    }

    void hoveredLinksGoToTheRecordAndTheStatusBar()
    {
        const QString links = server().url(QStringLiteral("/links")).toString();
        auto window = createWindow({links});
        TChromium *view = window->GetChromium(0);
        QVERIFY(waitForLoad(view, links));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        // The pointer over the big first link, then away from it.
        const QString target = server().url(QStringLiteral("/page?title=One")).toString();
        QWidget *surface = view->focusProxy();
        QVERIFY(surface);
        // The pointer is moved again on every retry, because a move made before the page is ready
        // to react would be lost. The lambda is called anew each time the condition is evaluated.
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    hover(surface, QPoint(15, 25));
                    return window->tabObject(0)->Status == target;
                }(),
                20000);
        QCOMPARE(window->StatusBar1->currentMessage(), target);
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    hover(surface, QPoint(400, 300));
                    return window->tabObject(0)->Status.isEmpty();
                }(),
                20000);
        QCOMPARE(window->StatusBar1->currentMessage(), QString());

        // A background tab's status text goes into its record only; the status bar shows
        // the selected tab's.
        hover(surface, QPoint(400, 300));
        // The new tab becomes the selected one, so the first tab has to be chosen again before its
        // link can be hovered.
        window->AddTabAction1->trigger();
        QVERIFY(waitForLoad(window->GetChromium(1), server().url(QStringLiteral("/page")).toString()));
        clickTab(window->TabSet1, 0);
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    hover(surface, QPoint(15, 25));
                    return window->StatusBar1->currentMessage() == target;
                }(),
                20000);
        // Switched without moving the mouse off the link (a click on the strip would).
        window->TabSet1->setCurrentIndex(1);
        // The selected tab has no status text, so the bar is empty, while the first tab's record
        // keeps the link. Selecting that tab again brings the text back without any mouse
        // movement.
        QCOMPARE(window->StatusBar1->currentMessage(), QString());
        QCOMPARE(window->tabObject(0)->Status, target);
        window->TabSet1->setCurrentIndex(0);
        QCOMPARE(window->StatusBar1->currentMessage(), target);
    }

    void homeAndSetHome()
    {
        auto window = createWindow({m_start});
        TChromium *view = window->GetChromium(0);
        QVERIFY(waitForLoad(view, m_start));

        // A typed text that was never browsed becomes the home page, and home loads it as it
        // stands, without the address bar's interpretation.
        const QString typed = server().url(QStringLiteral("/page?title=NewHome")).toString();
        window->Edit1->setEditText(typed);
        window->setHomePageAction1->trigger();
        // The bar is set to another address before going home, so a home command that read the bar
        // instead of the setting would load the wrong page.
        window->Edit1->setEditText(m_start);
        window->HomePageAction1->trigger();
        QVERIFY(waitForLoad(view, typed));
        // Neither setting the home page nor going there may leave an entry in the address bar's
        // history.
        QVERIFY(historyOfIsEmpty(*window));

        // No home page, or an empty one: the maker's site.
        for (bool empty : {false, true}) {
            // Removes the home page stored above. The first round leaves it missing and the second
            // stores an empty text, and both must lead to the same address.
            clearSettings();
            if (empty)
                storeHomePage(QString());
            // Emptied in each round; otherwise the second would pass on the request made by the
            // first.
            clearBlockedRequests();
            window->HomePageAction1->trigger();
            QTRY_VERIFY2_WITH_TIMEOUT(blockedRequests().contains(FixedAddresses::ProductSiteURL),
                                      qPrintable(QStringLiteral("%1 home page; asked for: %2")
                                                         .arg(empty ? "empty" : "no")
                                                         .arg(blockedRequests().join(' '))),
                                      20000);
            // The refused load has ended before the next round asks for the same address.
            QVERIFY(waitForLoad(view, FixedAddresses::ProductSiteURL));
        }
    }

private:
    static bool historyOfIsEmpty(const TForm1 &w) { return w.Edit1->count() == 0; }
};

MISTPANE_TEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
