// Browsing from the address bar and the commands that follow the engine's events.
#include "app/MainUnit.h"
#include "app/Navigation.h"
#include "browsing/AddressRules.h"
#include "browsing/BrowserTabs.h"
#include "browsing/SessionFile.h"
#include "browsing/TTabObject.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;

namespace {

// One value for the four switches a load flips, so a single comparison checks them together and a
// wrong combination cannot slip through. The brace literals in the tests fill it by position:
// {false, true, false, false} means only Cancel is enabled. Reordering the members would silently
// change what each of those literals says.
struct CommandStates
{
    bool browse, cancel, reload, addressBar;
    bool operator==(const CommandStates &) const = default;
};

// Reads the states at the moment of the call and waits for nothing. Right after trigger() it shows
// what the command did synchronously; inside QTRY_COMPARE it is called again on each poll.
CommandStates statesOf(const TForm1 &w)
{
    return {parts(w).command(Command::BrowseAction1)->isEnabled(), parts(w).command(Command::CancelAction1)->isEnabled(),
            parts(w).command(Command::ReloadAction1)->isEnabled(), parts(w).addressBar()->isEnabled()};
}

// Lists the drop-down's entries from index 0 on, so a comparison checks order and duplicates as
// well as content. The text being edited is not part of it and may differ from every entry.
QStringList historyOf(const TForm1 &w)
{
    QStringList items;
    for (int i = 0; i < parts(w).addressBar()->count(); ++i)
        items.append(parts(w).addressBar()->itemText(i));
    return items;
}

} // namespace

// Qt Test runs each private slot as a test of its own, except init and the slot ending in _data,
// which supplies rows to its namesake. The windows are locals of the tests, so none outlives its
// test.
class NavigationTest : public QObject
{
    Q_OBJECT

    QString m_start;

private slots:
    // Runs before every test function and before each data row. The blocked requests have to start
    // empty because several tests go through the whole list and fail on a single search address in
    // it.
    void init()
    {
        clearSettings();
        clearBlockedRequests();
        m_start = server().url(QStringLiteral("/page?title=Start")).toString();
        // Must come after clearSettings(), which would remove it again. A new tab loads this page,
        // which is what backgroundTabLoadsLeaveTheAddressBarAlone waits for in the tab it adds.
        storeHomePage(server().url(QStringLiteral("/page?title=Home")).toString());
    }

    // A typed password reaches the server once and is kept nowhere: not in the bar once the
    // page has loaded, the typed history, or the session (its addresses and the engine's
    // history of each tab).
    void aTypedPasswordIsKeptNowhere()
    {
        auto window = createWindow({m_start});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, m_start));
        const QString typed = QStringLiteral("http://user:hunter2@%1/page?title=Secret").arg(server().hostAndPort());
        browseByTyping(*window, typed);
        QTRY_COMPARE(view->Browser()->title(), QStringLiteral("Secret"));
        // Only the password goes; the user name stays: "user:hunter2@" is shown as "user@".
        const QString shown = QStringLiteral("http://user@%1/page?title=Secret").arg(server().hostAndPort());
        QTRY_COMPARE(parts(window).addressBar()->currentText(), shown);
        // Exactly one entry, already without the password: the text as typed must not have been
        // added beside it.
        QCOMPARE(historyOf(*window), QStringList{shown});
        // Looks for the password in two encodings: one byte per letter, and UTF-16, where seven
        // letters of two bytes make the 14. The length is given because the UTF-16 bytes contain
        // zeros, which would end a C string early. fromRawData copies nothing, which is fine for a
        // literal.
        const auto holdsPassword = [](const QByteArray &bytes) {
            return bytes.contains("hunter2") || bytes.contains(QByteArray::fromRawData(
                                                        reinterpret_cast<const char *>(u"hunter2"), 14));
        };
        // The session is written some time after the page has loaded. Waiting until it mentions
        // this page keeps the checks below from passing on an older file that could not contain
        // the password anyway.
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    // Opened anew on every poll, so that each try reads the file as it is then.
                    QFile file(SessionFile::path());
                    return file.open(QIODevice::ReadOnly) && file.readAll().contains("title=Secret");
                }(),
                20000);
        QFile file(SessionFile::path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray session = file.readAll();
        QVERIFY(!holdsPassword(session));
        // The engine's history is stored as base64, in which a search of the raw file would not
        // find the password. Each tab's history is therefore decoded before it is searched.
        for (const QJsonValue tab : QJsonDocument::fromJson(session).object().value(QStringLiteral("tabs")).toArray())
            QVERIFY(!holdsPassword(QByteArray::fromBase64(tab.toObject().value(QStringLiteral("history")).toString().toLatin1())));
    }

    // The typed path of a local page, absolute or from the home folder, opens the page.
    void aTypedPathOfALocalPageOpensIt()
    {
        // The folder is under the home folder because the second typed form starts with "~". The
        // space in its name makes the typed path and the encoded address differ.
        const QString folder = QDir::homePath() + QStringLiteral("/pages dir");
        QVERIFY(QDir().mkpath(folder));
        QFile page(folder + QStringLiteral("/local.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        QVERIFY(page.write("<html><head><title>Local</title></head><body>here</body></html>") > 0);
        // Closing flushes the page to disk; the engine, which reads the file itself, could
        // otherwise find it empty.
        page.close();
        auto window = createWindow({m_start});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, m_start));
        // Both typed forms must end at this one address, in which "pages dir" has become
        // "pages%20dir".
        const QString address = QUrl::fromLocalFile(page.fileName()).toString(QUrl::FullyEncoded);
        for (const QString &typed : {page.fileName(), QStringLiteral("~/pages dir/local.html")}) {
            browseByTyping(*window, typed);
            QVERIFY2(waitForLoad(view, QStringLiteral("file://")), qPrintable(typed));
            // The wait above names only the scheme, so the exact address is checked here.
            QCOMPARE(view->url().toString(QUrl::FullyEncoded), address);
            QTRY_COMPARE(view->Browser()->title(), QStringLiteral("Local"));
            QTRY_COMPARE(parts(window).addressBar()->currentText(), address);
            // Away from it, so that the next one is a load of its own: browsing the page
            // shown again would be over before the wait began, the bar still disabled.
            browseByTyping(*window, m_start);
            QVERIFY(waitForLoad(view, m_start));
            QTRY_VERIFY(parts(window).addressBar()->isEnabled());
        }
        // A path counts as a local page only if the file is there: for a missing one typedTarget
        // gives the same address as a search for that text.
        QCOMPARE(Navigation::typedTarget(folder + QStringLiteral("/missing.html")).address,
                 searchAddress(folder + QStringLiteral("/missing.html")));
    }

    void browsingABareDomainLoadsItWithHttpInFront()
    {
        auto window = createWindow({m_start});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, m_start));

        // Connected only after the start page has loaded, so the list holds nothing but the load
        // starts of the browse below. Qt calls slots in the order of their connection, so a
        // snapshot shows the states as left by handlers connected earlier.
        QList<CommandStates> atLoadStart;
        connect(view, &TChromium::OnLoadStart, this,
                [&] { atLoadStart.append(statesOf(*window)); });

        const QString typed = server().hostAndPort() + QStringLiteral("/page?title=Bare");
        parts(window).addressBar()->setEditText(typed);
        parts(window).command(Command::BrowseAction1)->trigger();
        // No events have been processed since the trigger, so these are the states set by the
        // command itself: only Cancel is enabled until the engine reports a load start.
        QCOMPARE(statesOf(*window), (CommandStates{false, true, false, false}));
        QCOMPARE(parts(window).addressBar()->currentText(), QStringLiteral("http://") + typed);
        QCOMPARE(historyOf(*window), QStringList{typed});

        QVERIFY(waitForLoad(view, QStringLiteral("http://") + typed));
        QTRY_COMPARE(statesOf(*window), (CommandStates{true, false, true, true}));
        // One browse makes one load start; a second would mean that the address was loaded twice.
        QCOMPARE(atLoadStart.size(), 1);
        // Compared with the states right after the trigger, only Reload has changed: it comes back
        // at the load's start, the others at its end.
        QCOMPARE(atLoadStart.first(), (CommandStates{false, true, true, false}));
        QCOMPARE(parts(window).addressBar()->currentText(), QStringLiteral("http://") + typed);
        // The start page now lies behind this one, so Back has somewhere to go and Forward has
        // not.
        QVERIFY(parts(window).command(Command::BackAction1)->isEnabled());
        QVERIFY(!parts(window).command(Command::ForwardAction1)->isEnabled());
        // The dots are added even to a title that needs no cutting.
        QTRY_COMPARE(parts(window).caption(0), QStringLiteral("Bare..."));
    }

    void enterInTheAddressBarBrowsesAndKeepsOneHistoryEntryPerText()
    {
        auto window = createWindow({m_start});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, m_start));

        const QString address = server().url(QStringLiteral("/page?title=Typed")).toString();
        // The main Return key and the keypad's Enter must do the same. The second round browses
        // the same text again, which is what the single history entry after the loop checks.
        for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
            click(parts(window).addressBar()->lineEdit());
            // Selects the whole text, so that the typing replaces the old address instead of being
            // inserted into it.
            pressKey(window.get(), Qt::Key_A, Qt::ControlModifier);
            typeText(window.get(), address);
            pressKey(window.get(), enter);
            QCOMPARE(parts(window).addressBar()->isEnabled(), false); // browsing
            QVERIFY(waitForLoad(view, address));
            QTRY_VERIFY(parts(window).addressBar()->isEnabled());
        }
        QCOMPARE(historyOf(*window), QStringList{address});
        QCOMPARE(parts(window).addressBar()->currentText(), address); // no carriage return went in

        // The same text in other letter case is another entry.
        click(parts(window).addressBar()->lineEdit());
        pressKey(window.get(), Qt::Key_Home);
        // Removes the four letters of "http" at the start, leaving "://" and the rest for the new
        // letters to go in front of.
        for (int i = 0; i < 4; ++i)
            pressKey(window.get(), Qt::Key_Delete);
        typeText(window.get(), QStringLiteral("HTTP"));
        pressKey(window.get(), Qt::Key_Enter);
        // The new entry goes after the old one, so entries are compared with regard to letter
        // case.
        QCOMPARE(historyOf(*window), (QStringList{address, QString(address).replace(0, 4, QStringLiteral("HTTP"))}));
        // The wait is for the lower-case address: a URL's scheme does not depend on case and is
        // normalised to lower case for the load.
        QVERIFY(waitForLoad(view, address));
    }

    void enterOnTheOpenHistoryListBrowsesTheHighlightedEntry()
    {
        auto window = createWindow({m_start});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, m_start));
        const QString first = server().url(QStringLiteral("/page?title=First")).toString();
        const QString second = server().url(QStringLiteral("/page?title=Second")).toString();
        // The order matters: afterwards the page shown is the second one, and the first lies one
        // step up in the list.
        for (const QString &address : {first, second}) {
            browseByTyping(*window, address);
            QVERIFY(waitForLoad(view, address));
            QTRY_VERIFY(parts(window).addressBar()->isEnabled());
        }

        // Arrow keys on the closed list only fill the bar.
        click(parts(window).addressBar()->lineEdit());
        pressKey(window.get(), Qt::Key_Up);
        QCOMPARE(parts(window).addressBar()->currentText(), first);
        QVERIFY(parts(window).addressBar()->isEnabled());
        // Gives a load wrongly started by the arrow key time to show itself; without this the
        // check of the address below could pass too early.
        QVERIFY(queuedCallsHaveRun() && pageHasAnswered(view->Browser()));
        QCOMPARE(view->Browser()->url().toString(), second);

        // Alt+Down opens the drop-down list of a combo box.
        pressKey(window.get(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(parts(window).addressBar()->view()->isVisible());
        // The open list is a popup window of its own, so the keys that follow are sent to it and
        // not to the main window.
        QWidget *list = QApplication::activePopupWidget();
        QVERIFY(list);
        // Moves the highlight to entry 0, the first address, whichever one was highlighted when
        // the list opened.
        pressKey(list, Qt::Key_Home);
        pressKey(list, Qt::Key_Return);
        QTRY_VERIFY(!parts(window).addressBar()->view()->isVisible());
        QCOMPARE(parts(window).addressBar()->currentText(), first);
        QCOMPARE(parts(window).addressBar()->isEnabled(), false); // browsing
        QVERIFY(waitForLoad(view, first));
        // Browsing an entry that is already in the list neither adds it again nor moves it.
        QCOMPARE(historyOf(*window), (QStringList{first, second}));
    }

    // The bar shows the address as the engine loads it, fully encoded: decoded, "%20"
    // would be a space and Return on the page's own address would search for it.
    void thePagesOwnAddressBrowsesTheSameRequestAgain_data()
    {
        // The addresses are in encoded form because each is compared letter for letter with the
        // bar, the tab's record and the list of requests.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("served"); // else blocked (another host)
        QTest::newRow("an escaped space")
                << server().url(QStringLiteral("/page?q=a%20b&title=Space")).toString(QUrl::FullyEncoded) << true;
        QTest::newRow("a Japanese query")
                << server().url(QStringLiteral("/page?title=%E6%97%A5%E6%9C%AC")).toString(QUrl::FullyEncoded)
                << true;
        // The encoded form of the host that the test loads in Unicode; bar and record must show
        // this form.
        QTest::newRow("an international host") << QStringLiteral("http://xn--wgv71a.example/") << false;
    }

    void thePagesOwnAddressBrowsesTheSameRequestAgain()
    {
        QFETCH(QString, address);
        QFETCH(bool, served);
        auto window = createWindow({m_start});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, m_start));
        const QUrl url(address);
        // The path and query under which the server counts the request. The blocked row does not
        // use it.
        const QString recorded = url.path() + QLatin1Char('?') + url.query();
        // Opened as a link would: the host in Unicode for the international one.
        view->Load(served ? address : QStringLiteral("http://日本.example/"));
        if (served)
            QVERIFY(server().waitForRequest(recorded));
        else
            QTRY_VERIFY_WITH_TIMEOUT(blockedRequests().contains(address), 20000);
        // The first load has to be over before requests are counted; otherwise its own request
        // could be taken for the repeated one.
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).addressBar()->currentText(), address, 20000);
        QTRY_VERIFY(parts(window).addressBar()->isEnabled());
        QCOMPARE(parts(window).record(0)->URL, address);

        // The address has been requested at least once by now, so the repeat is measured against
        // this count and not against zero.
        const int requestsBefore = served ? server().requestCount(recorded) : int(blockedRequests().count(address));
        click(parts(window).addressBar()->lineEdit());
        // Only moves the cursor. The text stays exactly as the program put it there, and that is
        // what Return has to browse.
        pressKey(window.get(), Qt::Key_End);
        pressKey(window.get(), Qt::Key_Return);
        if (served)
            QTRY_COMPARE_WITH_TIMEOUT(server().requestCount(recorded), requestsBefore + 1, 20000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(int(blockedRequests().count(address)), requestsBefore + 1, 20000);
        // A blocked search address here would mean that the bar's own text was taken for search
        // words.
        for (const QString &blocked : blockedRequests())
            QVERIFY2(!blocked.startsWith(FixedAddresses::SearchURLPrefix), qPrintable(blocked));
    }

    // A typed address that is plainly one never goes to the search engine, with its
    // password or its local host; a typed file address of a local page opens that page.
    void typedAddressesThatAreNeverSearched()
    {
        auto window = createWindow({m_start});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, m_start));
        const QString credentials = QStringLiteral("http://user:secret@%1/page?title=Credentials")
                                            .arg(server().hostAndPort());
        browseByTyping(*window, credentials);
        // The credentials are not part of the path and query that the server records, so the wait
        // names only those.
        QVERIFY(server().waitForRequest(QStringLiteral("/page?title=Credentials")));
        QTRY_VERIFY(parts(window).addressBar()->isEnabled());

        const QString local = QStringLiteral("http://localhost:%1/page?title=Local").arg(server().port());
        browseByTyping(*window, local);
        // Whether this request is blocked or reaches the server, it shows that the address itself
        // was asked for, so either will do.
        QTRY_VERIFY_WITH_TIMEOUT(blockedRequests().contains(local) || server().requestCount(
                                         QStringLiteral("/page?title=Local")) > 0,
                                 20000);
        QTRY_VERIFY(parts(window).addressBar()->isEnabled());

        // Deletes its folder when it goes out of scope, so it has to stay alive until the page has
        // loaded.
        QTemporaryDir folder;
        const QString page = folder.filePath(QStringLiteral("typed.html"));
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<title>Typed file</title>");
        file.close();
        browseByTyping(*window, QUrl::fromLocalFile(page).toString());
        QVERIFY(waitForLoad(view, QUrl::fromLocalFile(page).toString()));
        QTRY_COMPARE(view->Browser()->title(), QStringLiteral("Typed file"));
        // The list has not been cleared since init(), so this covers all the addresses typed
        // above.
        for (const QString &blocked : blockedRequests())
            QVERIFY2(!blocked.startsWith(FixedAddresses::SearchURLPrefix), qPrintable(blocked));
    }

    void aClickInTheHistoryListFillsTheBarOnly()
    {
        auto window = createWindow({m_start});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, m_start));
        const QString first = server().url(QStringLiteral("/page?title=Clicked")).toString();
        const QString second = server().url(QStringLiteral("/page?title=Shown")).toString();
        for (const QString &address : {first, second}) {
            browseByTyping(*window, address);
            QVERIFY(waitForLoad(view, address));
            QTRY_VERIFY(parts(window).addressBar()->isEnabled());
        }
        // The page was already requested once in the loop, so the check below is for an unchanged
        // count and not for zero.
        const int clickedBefore = server().requestCount(QStringLiteral("/page?title=Clicked"));
        click(parts(window).addressBar()->lineEdit());
        pressKey(window.get(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(parts(window).addressBar()->view()->isVisible());
        QAbstractItemView *list = parts(window).addressBar()->view();
        // visualRect gives viewport coordinates, which is why the click goes to the list's
        // viewport and not to the list itself.
        const QRect entry = list->visualRect(list->model()->index(0, 0));
        click(list->viewport(), entry.center());
        QTRY_VERIFY(!parts(window).addressBar()->view()->isVisible());
        QCOMPARE(parts(window).addressBar()->currentText(), first);
        // A browse disables the bar at once, so an enabled bar is the first sign that none has
        // begun.
        QVERIFY(parts(window).addressBar()->isEnabled());
        QVERIFY(queuedCallsHaveRun() && pageHasAnswered(view->Browser()));
        QCOMPARE(server().requestCount(QStringLiteral("/page?title=Clicked")), clickedBefore);
        QCOMPARE(view->Browser()->url().toString(), second);
        // Return then browses it.
        pressKey(window.get(), Qt::Key_Return);
        QVERIFY(waitForLoad(view, first));
    }

    void searchWordsGoToTheSearchAddress()
    {
        auto window = createWindow({m_start});
        QVERIFY(waitForLoad(parts(window).view(0), m_start));
        parts(window).addressBar()->setEditText(QStringLiteral("abc def"));
        parts(window).command(Command::BrowseAction1)->trigger();
        // Unlike a bare domain, search words stay in the bar as typed; only the address requested
        // has the space as "%20".
        QCOMPARE(parts(window).addressBar()->currentText(), QStringLiteral("abc def"));
        QTRY_VERIFY_WITH_TIMEOUT(
                blockedRequests().contains(FixedAddresses::SearchURLPrefix + QStringLiteral("abc%20def")),
                20000);
        // The blocked load ends in the engine's error page and the commands come back.
        QTRY_COMPARE_WITH_TIMEOUT(statesOf(*window), (CommandStates{true, false, true, true}), 20000);
    }

    void anAddressTheEngineCannotLoadDoesNotLeaveTheCommandsWaiting()
    {
        auto window = createWindow({m_start});
        QVERIFY(waitForLoad(parts(window).view(0), m_start));
        parts(window).addressBar()->setEditText(QStringLiteral("ftp://a.b"));
        parts(window).command(Command::BrowseAction1)->trigger();
        QCOMPARE(parts(window).addressBar()->currentText(), QStringLiteral("http://ftp://a.b"));
        QTRY_COMPARE_WITH_TIMEOUT(statesOf(*window), (CommandStates{true, false, true, true}), 20000);
    }

    void stopGivesTheCommandsBack()
    {
        auto window = createWindow({m_start});
        QVERIFY(waitForLoad(parts(window).view(0), m_start));
        parts(window).addressBar()->setEditText(server().url(QStringLiteral("/page?title=Stopped")).toString());
        parts(window).command(Command::BrowseAction1)->trigger();
        // Triggered with no event processing in between, so the stop may come before the engine
        // has reported any load start.
        parts(window).command(Command::CancelAction1)->trigger();
        const CommandStates afterStop = statesOf(*window);
        // Reload is left out of these checks: a browse switches it off until a load starts, and
        // this load may never have got that far.
        QVERIFY(afterStop.browse);
        QVERIFY(!afterStop.cancel);
        QVERIFY(afterStop.addressBar);

        // A disabled action ignores trigger(), so Reload is enabled by hand to make sure that the
        // next line does something.
        parts(window).command(Command::ReloadAction1)->setEnabled(true);
        parts(window).command(Command::ReloadAction1)->trigger();
        QVERIFY(!parts(window).command(Command::ReloadAction1)->isEnabled());
        QTRY_VERIFY(parts(window).command(Command::ReloadAction1)->isEnabled()); // the reload's load start
    }

    void backgroundTabLoadsLeaveTheAddressBarAlone()
    {
        auto window = createWindow({m_start});
        QVERIFY(waitForLoad(parts(window).view(0), m_start));
        parts(window).command(Command::AddTabAction1)->trigger();
        TChromium *background = parts(window).view(1);
        QVERIFY(waitForLoad(background, server().url(QStringLiteral("/page?title=Home")).toString()));
        clickTab(parts(window).tabStrip(), 0);
        QCOMPARE(parts(window).addressBar()->currentText(), m_start);
        click(parts(window).addressBar()->lineEdit());
        pressKey(window.get(), Qt::Key_A, Qt::ControlModifier);
        // Half-typed text that no entry or page address equals, so any update from the other tab
        // would be noticed.
        typeText(window.get(), QStringLiteral("being typed"));

        const QString address = server().url(QStringLiteral("/page?title=Background")).toString();
        // Loaded through the view directly: browsing from the bar would go to the selected tab.
        background->Load(address);
        QVERIFY(waitForLoad(background, address));
        QTRY_COMPARE(parts(window).caption(1), QStringLiteral("Background..."));
        QCOMPARE(parts(window).addressBar()->currentText(), QStringLiteral("being typed"));
        QCOMPARE(parts(window).record(1)->URL, address);
        QCOMPARE(parts(window).record(0)->URL, m_start);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 0);
        QCOMPARE(parts(window).caption(0), QStringLiteral("Start..."));
        // Back follows the selected tab. The background tab has a page behind it by now, but tab 0
        // does not.
        QVERIFY(!parts(window).command(Command::BackAction1)->isEnabled());

        // Selecting the tab replaces the unfinished text with that tab's address, and Back changes
        // with it.
        clickTab(parts(window).tabStrip(), 1);
        QCOMPARE(parts(window).addressBar()->currentText(), address);
        QVERIFY(parts(window).command(Command::BackAction1)->isEnabled());
    }

    void titlesAreShortenedForTheCaption()
    {
        auto window = createWindow({m_start});
        TChromium *view = parts(window).view(0);
        const QString title = QStringLiteral("A rather long page title, long enough to need cutting "
                                             "down to two hundred pixels on the tab");
        const QString address = server().url(QStringLiteral("/page?title=") + QUrl::toPercentEncoding(title)).toString();
        view->Load(address);
        QVERIFY(waitForLoad(view, address));
        // The record keeps the title whole; only the caption is cut.
        QTRY_COMPARE(parts(window).record(0)->Title, title);
        const QString caption = parts(window).caption(0);
        QVERIFY(caption.endsWith(QLatin1String("...")));
        // Without its three dots the caption must be an unchanged beginning of the title.
        QVERIFY(title.startsWith(caption.chopped(3)));
        QVERIFY(caption.size() < title.size());
        // The limit of 200 pixels includes the dots and is measured in the tab strip's own font.
        QVERIFY(parts(window).tabStrip()->fontMetrics().horizontalAdvance(caption) <= 200);
        QCOMPARE(parts(window).tabs()->ShortenTitle(200, QStringLiteral("abc")), QStringLiteral("abc..."));

        // "&" in a title shows on the tab as itself.
        const QString amp = server().url(QStringLiteral("/page?title=") + QUrl::toPercentEncoding(QStringLiteral("A & B"))).toString();
        view->Load(amp);
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).caption(0), QStringLiteral("A & B..."), 20000);
        // QTabBar takes a single "&" as the mark of a shortcut key, so the strip's text needs it
        // doubled to show one.
        QCOMPARE(parts(window).tabStrip()->tabText(0), QStringLiteral("A && B..."));
    }

    void hoveredLinksGoToTheRecordAndTheStatusBar()
    {
        const QString links = server().url(QStringLiteral("/links")).toString();
        auto window = createWindow({links});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, links));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        // The pointer over the big first link, then away from it.
        const QString target = server().url(QStringLiteral("/page?title=One")).toString();
        // The web view's focus proxy is the child widget that takes its input, so the mouse moves
        // are sent there.
        QWidget *surface = view->focusProxy();
        QVERIFY(surface);
        // The move is repeated on every poll, because a single one could come before the page is
        // ready to react to it.
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    hover(surface, QPoint(15, 25));
                    return parts(window).record(0)->Status == target;
                }(),
                20000);
        QCOMPARE(parts(window).statusBar()->currentMessage(), target);
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    hover(surface, QPoint(400, 300));
                    return parts(window).record(0)->Status.isEmpty();
                }(),
                20000);
        QCOMPARE(parts(window).statusBar()->currentMessage(), QString());

        // A background tab's status text goes into its record only; the status bar shows
        // the selected tab's.
        hover(surface, QPoint(400, 300));
        // Added while the pointer is off the link, so both tabs start this part without a status
        // text.
        parts(window).command(Command::AddTabAction1)->trigger();
        QVERIFY(waitForLoad(parts(window).view(1), server().url(QStringLiteral("/page")).toString()));
        clickTab(parts(window).tabStrip(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    hover(surface, QPoint(15, 25));
                    return parts(window).statusBar()->currentMessage() == target;
                }(),
                20000);
        // Switched without moving the mouse off the link (a click on the strip would).
        parts(window).tabStrip()->setCurrentIndex(1);
        // Tab 1 has no status text of its own, so the bar goes empty while tab 0's record keeps
        // the link.
        QCOMPARE(parts(window).statusBar()->currentMessage(), QString());
        QCOMPARE(parts(window).record(0)->Status, target);
        parts(window).tabStrip()->setCurrentIndex(0);
        // The text comes back from the record, since the mouse has not moved in the meantime.
        QCOMPARE(parts(window).statusBar()->currentMessage(), target);
    }

    void homeAndSetHome()
    {
        auto window = createWindow({m_start});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, m_start));

        // A typed text that was never browsed becomes the home page, and home loads it as it
        // stands, without the address bar's interpretation.
        const QString typed = server().url(QStringLiteral("/page?title=NewHome")).toString();
        parts(window).addressBar()->setEditText(typed);
        parts(window).command(Command::setHomePageAction1)->trigger();
        // Puts another address in the bar, so that Home can reach the new page only through the
        // stored setting.
        parts(window).addressBar()->setEditText(m_start);
        parts(window).command(Command::HomePageAction1)->trigger();
        QVERIFY(waitForLoad(view, typed));
        // Neither setting the home page nor going to it counts as typing, so the history stays
        // empty.
        QVERIFY(historyOfIsEmpty(*window));

        // No home page, or an empty one: the maker's site.
        for (bool empty : {false, true}) {
            // Removes the home page stored above. The first round leaves it missing, the second
            // stores an empty text, and both must lead to the same address.
            clearSettings();
            if (empty)
                storeHomePage(QString());
            // Without this the second round would pass at once on the request left by the first.
            clearBlockedRequests();
            parts(window).command(Command::HomePageAction1)->trigger();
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
    static bool historyOfIsEmpty(const TForm1 &w) { return parts(w).addressBar()->count() == 0; }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it; without that include the test would not link.
MISTPANE_TEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
