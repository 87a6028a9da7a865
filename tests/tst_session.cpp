// The open tabs after a crash, and many tabs made cheap: the session file, the rules that
// freeze and discard tabs, and the real window restoring and bringing back tabs.
#include "app/MainUnit.h"
#include "browsing/BrowserTabs.h"
#include "browsing/HistoryBytes.h"
#include "browsing/HistoryStream.h"
#include "browsing/SessionFile.h"
#include "browsing/SessionKeeper.h"
#include "browsing/TabLifecycle.h"
#include "browsing/TabStrip.h"
#include "browsing/TTabObject.h"
#include "platform/MemoryPressure.h"
#include "platform/SaveWorker.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineHistory>
#include <QtEndian>

using namespace TestSupport;
using State = QWebEnginePage::LifecycleState;

namespace {

QString pageUrl(const QString &title)
{
    return server().url(QStringLiteral("/page?title=") + title).toString();
}

// What a crash leaves: the file as the keeper last wrote it, with the window gone unclosed.
void leaveCrashedSession(TForm1 &window)
{
    parts(window).session()->writeNow(false);
}

bool writeSessionFile(const QByteArray &bytes)
{
    QFile file(SessionFile::path());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

std::unique_ptr<TForm1> startAgain(const QStringList &arguments = {})
{
    auto window = std::make_unique<TForm1>(profile(), arguments);
    window->show();
    return window;
}

} // namespace

class SessionTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        clearSettings();
        storeHomePage(pageUrl(QStringLiteral("Home")));
    }

    void theFileHoldsTheTabsAndRefusesWhatIsNotOne()
    {
        Session session;
        session.tabs = {{QStringLiteral("http://a.example/"), QStringLiteral("A"), QByteArray(), 125},
                        {QStringLiteral("http://b.example/?q=%20"), QStringLiteral("日本語"), QByteArray(), 100}};
        session.selected = 1;
        QCOMPARE(SessionFile::fromBytes(SessionFile::toBytes(session)), std::optional<Session>(session));
        // Bytes that are no history the engine could read come back as none, and are counted.
        session.tabs[0].history = QByteArray("\x01\x02", 2);
        const auto damaged = SessionFile::fromBytes(SessionFile::toBytes(session));
        QVERIFY(damaged);
        QCOMPARE(damaged->tabs.size(), 2);
        QCOMPARE(damaged->tabs[0].history, QByteArray());
        QCOMPARE(damaged->historiesDropped, 1);

        const QByteArray notOnes[] = {
            "", "{", "[]", "{\"version\":2,\"tabs\":[{\"address\":\"http://a/\"}]}",
            "{\"version\":1,\"tabs\":[]}", "{\"version\":1,\"tabs\":[{\"title\":\"no address\"}]}",
        };
        for (const QByteArray &bytes : notOnes)
            QVERIFY2(!SessionFile::fromBytes(bytes), bytes.constData());
        // Out of range: the selection and the zoom are held to what exists.
        const auto odd = SessionFile::fromBytes(
                "{\"version\":1,\"selected\":9,\"tabs\":[{\"address\":\"http://a/\",\"zoom\":9000}]}");
        QVERIFY(odd);
        QCOMPARE(odd->selected, 0);
        QCOMPARE(odd->tabs[0].zoom, 500);
    }

    // Only what the command line would open comes back: the engine's own pages end or hang
    // the whole program, other schemes are no page of the user's.
    void onlyWebAddressesAndLocalFilesAreRestored()
    {
        const QByteArray bytes =
                "{\"version\":1,\"selected\":4,\"tabs\":["
                "{\"address\":\"chrome://inducebrowsercrashforrealz\"},"
                "{\"address\":\"http://a.example/\"},"
                "{\"address\":\"chrome://delayeduithreadhang\"},"
                "{\"address\":\"javascript:alert(1)\"},"
                "{\"address\":\"https://b.example/\"},"
                "{\"address\":\"file:///home/u/page.html\"},"
                "{\"address\":\"devtools://devtools/\"},"
                "{\"address\":\"about:crash\"}]}";
        const auto session = SessionFile::fromBytes(bytes);
        QVERIFY(session);
        QStringList addresses;
        for (const SessionTab &tab : session->tabs)
            addresses.append(tab.address);
        QCOMPARE(addresses, (QStringList{"http://a.example/", "https://b.example/", "file:///home/u/page.html"}));
        QCOMPARE(session->selected, 1); // still https://b.example/
        QVERIFY(!SessionFile::fromBytes("{\"version\":1,\"tabs\":[{\"address\":\"chrome://crash\"}]}"));
    }

    // One tab with huge addresses (a page can make them) must not cost the others their
    // place: the file stays well below what the reader takes.
    void oneTabCannotCrowdTheOthersOut()
    {
        Session session;
        const QString big = QStringLiteral("http://a.example/") + QString(SessionFile::MaxAddressChars, QLatin1Char('x'));
        session.tabs = {{QStringLiteral("http://first.example/"), QStringLiteral("F"), QByteArray(1000, 'h'), 100},
                        {QStringLiteral("http://heavy.example/"), QStringLiteral("H"),
                         QByteArray(SessionFile::MaxTabHistoryBytes + 1, 'h'), 100},
                        {big, QStringLiteral("Long"), QByteArray(), 100},
                        {QStringLiteral("http://last.example/"), QStringLiteral("L"), QByteArray(), 100}};
        session.selected = 3;
        const Session kept = SessionFile::bounded(session);
        QCOMPARE(kept.tabs.size(), 3);
        QCOMPARE(kept.tabs[0].history.size(), 1000);
        QCOMPARE(kept.tabs[1].address, QStringLiteral("http://heavy.example/"));
        QCOMPARE(kept.tabs[1].history, QByteArray());
        QCOMPARE(kept.tabs[2].address, QStringLiteral("http://last.example/"));
        QCOMPARE(kept.selected, 2);

        // Many tabs each just within its bound: the largest histories go until all fit.
        Session many;
        for (int i = 0; i < 30; ++i)
            many.tabs.append({QStringLiteral("http://t%1.example/").arg(i), QString(),
                              QByteArray(SessionFile::MaxTabHistoryBytes - i, 'h'), 100});
        const QByteArray bytes = SessionFile::toBytes(many);
        QVERIFY2(bytes.size() < SessionFile::MaxBytes * 3 / 4, QByteArray::number(bytes.size()).constData());
        const auto read = SessionFile::fromBytes(bytes);
        QVERIFY(read);
        QCOMPARE(read->tabs.size(), 30);
    }

    // The engine trusts a stored history: a count of -1 ends the program (length_error
    // inside the engine), and an entry on a debug page would load it. Each damage of a real
    // history is refused; the tab comes back from its address, and the start says so.
    void aDamagedHistoryIsNeverHandedToTheEngine()
    {
        const QString padded = pageUrl(QStringLiteral("Kept") + QString(40, QLatin1Char('k')));
        QByteArray sound;
        {
            auto window = createWindow({padded});
            QVERIFY(waitForLoad(parts(window).view(0), padded));
            sound = HistoryBytes::of(*parts(window).view(0)->history());
        }
        QVERIFY(HistoryStream::isSound(sound));
        const auto withInt = [&sound](int offset, qint32 value) {
            QByteArray bytes = sound;
            qToBigEndian(value, bytes.data() + offset);
            return bytes;
        };
        QByteArray crashUrl = "chrome://inducebrowsercrashforrealz/";
        crashUrl.append(QByteArray(padded.toUtf8().size() - crashUrl.size(), 'a'));
        QByteArray onDebugPage = sound;
        onDebugPage.replace(padded.toUtf8(), crashUrl);
        QVERIFY(onDebugPage != sound);
        const QList<std::pair<const char *, QByteArray>> damaged{
                {"count -1", withInt(4, -1)},
                {"count beyond the bytes", withInt(4, 0x7fffffff)},
                {"count 0", withInt(4, 0)},
                {"current index -1", withInt(8, -1)},
                {"current index past the entries", withInt(8, 1)},
                {"version 2", withInt(0, 2)},
                {"version 99", withInt(0, 99)},
                {"cut short", sound.left(sound.size() - 1)},
                {"only the header", sound.left(12)},
                {"a byte after the last entry", sound + QByteArray(1, '\0')},
                {"an entry on the engine's crash page", onDebugPage},
        };
        for (const auto &[name, bytes] : damaged)
            QVERIFY2(!HistoryStream::isSound(bytes), name);

        // The real start, twice: the crash page is not opened and the count does not reach
        // the engine; the tabs come back from their addresses.
        for (const QByteArray &history : {withInt(4, -1), onDebugPage}) {
            Session session;
            session.tabs = {{padded, QStringLiteral("Kept"), history, 100},
                            {pageUrl(QStringLiteral("Other")), QStringLiteral("Other"), history, 100}};
            SaveWorker::shared().waitForAll();
            QVERIFY(writeSessionFile(SessionFile::toBytes(session)));
            MessageBoxAnswerer answerer;
            auto window = startAgain();
            QCOMPARE(parts(window).tabStrip()->count(), 2);
            QVERIFY(waitForLoad(parts(window).view(0), padded));
            QVERIFY(!parts(window).view(0)->history()->canGoBack());
            QTRY_VERIFY2(answerer.allText().contains(QStringLiteral("2 個")), qPrintable(answerer.allText()));
            parts(window).tabStrip()->setCurrentIndex(1);
            QVERIFY(waitForLoad(parts(window).view(1), pageUrl(QStringLiteral("Other"))));
            window->close();
        }
    }

    // A start that restored tabs and did not get far (a crash, a kill): the next one does
    // not restore them again by itself, but offers them.
    void tabsOfARestoreThatDidNotSettleAreOnlyOffered()
    {
        Session session;
        session.tabs = {{pageUrl(QStringLiteral("One")), QStringLiteral("One"), QByteArray(), 100},
                        {pageUrl(QStringLiteral("Two")), QStringLiteral("Two"), QByteArray(), 100}};
        session.selected = 1;
        SaveWorker::shared().waitForAll();
        QVERIFY(writeSessionFile(SessionFile::toBytes(session)));
        QVERIFY(SessionFile::markRestoreUnsettled());
        const int twoRequests = server().requestCount(QStringLiteral("/page?title=Two"));
        auto window = startAgain();
        QCOMPARE(parts(window).tabStrip()->count(), 1);
        QVERIFY(waitForLoad(parts(window).view(0), pageUrl(QStringLiteral("Home"))));
        QCOMPARE(server().requestCount(QStringLiteral("/page?title=Two")), twoRequests);
        // This start restored nothing: should it end too, the next one restores what it had.
        QVERIFY(!SessionFile::lastRestoreUnsettled());
        auto *offer = window->findChild<QToolButton *>(QStringLiteral("RestoreOffer1"));
        QVERIFY(offer);
        QTRY_VERIFY(offer->isVisible());
        QCOMPARE(offer->text(), QStringLiteral("前回のタブを復元"));
        click(offer);
        QTRY_COMPARE(parts(window).tabStrip()->count(), 3);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 2);
        QVERIFY(waitForLoad(parts(window).view(2), pageUrl(QStringLiteral("Two"))));
        QCOMPARE(parts(window).record(1)->URL, pageUrl(QStringLiteral("One")));
        QVERIFY(SessionFile::lastRestoreUnsettled());
        QTRY_VERIFY(!window->findChild<QToolButton *>(QStringLiteral("RestoreOffer1")));
        window->close();
        QVERIFY(!SessionFile::lastRestoreUnsettled());
    }

    // Thousands of kept tabs come back a pass of the event loop at a time: the window is
    // there and answers at once, and the kept file keeps the whole session until all are in.
    void aLargeSessionComesBackWhileTheWindowAnswers()
    {
        constexpr int Tabs = 3000;
        Session session;
        for (int i = 0; i < Tabs; ++i)
            session.tabs.append({QStringLiteral("http://127.0.0.1:1/tab%1").arg(i), QStringLiteral("Tab %1").arg(i),
                                 QByteArray(), 100});
        session.tabs.last().address = pageUrl(QStringLiteral("Last"));
        session.selected = Tabs - 1;
        SaveWorker::shared().waitForAll();
        const QByteArray kept = SessionFile::toBytes(session);
        QVERIFY(writeSessionFile(kept));
        auto window = startAgain();
        QVERIFY2(parts(window).tabStrip()->count() < Tabs, "every tab came back before the window could answer");
        bool answered = false;
        QTimer::singleShot(0, window.get(), [&answered] { answered = true; });
        QTRY_VERIFY(answered);
        QCOMPARE(QFile(SessionFile::path()).size(), kept.size());
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).tabStrip()->count(), Tabs, 120000);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), Tabs - 1);
        QVERIFY(waitForLoad(parts(window).view(Tabs - 1), pageUrl(QStringLiteral("Last"))));
        QCOMPARE(parts(window).record(0)->URL, QStringLiteral("http://127.0.0.1:1/tab0"));
        QCOMPARE(parts(window).record(Tabs - 2)->URL, QStringLiteral("http://127.0.0.1:1/tab%1").arg(Tabs - 2));
        // The selected tab shows its close button; the others have none to lay out.
        auto *strip = window->findChild<TabStrip *>(QStringLiteral("TabSet1"));
        QVERIFY(strip);
        QTRY_VERIFY(strip->tabButton(Tabs - 1, strip->closeSide()));
        QVERIFY(!strip->tabButton(0, strip->closeSide()));
        // The strip shows the selected tab, though every other went in before it.
        const QRect selectedTab = strip->tabRect(Tabs - 1);
        QVERIFY(selectedTab.left() >= 0 && selectedTab.right() < strip->width());
        // Then the file follows the tabs again.
        QTRY_VERIFY_WITH_TIMEOUT(SessionFile::fromBytes([] {
                                     QFile file(SessionFile::path());
                                     return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                                 }()).value_or(Session()).tabs.size() == Tabs,
                                 20000);
    }

    void memoryRunsShort_data()
    {
        QTest::addColumn<QByteArray>("pressure");
        QTest::addColumn<QByteArray>("meminfo");
        QTest::addColumn<bool>("isShort");
        const QByteArray plenty = "MemTotal:       16000000 kB\nMemFree: 1 kB\nMemAvailable:    8000000 kB\n";
        const QByteArray little = "MemTotal:       16000000 kB\nMemAvailable:    1000000 kB\n";
        QTest::newRow("calm") << QByteArray("some avg10=0.00 avg60=0.00 avg300=0.00 total=0\n") << plenty << false;
        QTest::newRow("waiting") << QByteArray("some avg10=25.50 avg60=3.00 avg300=1.00 total=9\n") << plenty << true;
        QTest::newRow("little left") << QByteArray() << little << true;
        QTest::newRow("nothing known") << QByteArray() << QByteArray() << false;
        QTest::newRow("garbage") << QByteArray("some avg10=x\n") << QByteArray("MemTotal: y\n") << false;
    }

    void memoryRunsShort()
    {
        QFETCH(QByteArray, pressure);
        QFETCH(QByteArray, meminfo);
        QFETCH(bool, isShort);
        QCOMPARE(MemoryPressure::isShort(pressure, meminfo), isShort);
    }

    void whichTabsAreFrozenAndDiscarded()
    {
        const TabLifecycle::Rules rules{1000, 2, 500};
        const auto tab = [](int position, qint64 hiddenMs, State state, State recommended, bool keep = false) {
            return TabLifecycle::Facts{position, hiddenMs == 0, hiddenMs, state, recommended, keep};
        };
        using C = TabLifecycle::Change;
        // Left alone long enough: frozen; within the budget nothing is discarded.
        QCOMPARE(TabLifecycle::decide({tab(0, 0, State::Active, State::Active),
                                       tab(1, 5000, State::Active, State::Discarded),
                                       tab(2, 500, State::Active, State::Discarded)},
                                      rules, false),
                 (QList<C>{{1, State::Frozen}}));
        // Over the budget: the longest left alone goes, unless it must be kept or plays.
        QCOMPARE(TabLifecycle::decide({tab(0, 0, State::Active, State::Active),
                                       tab(1, 9000, State::Frozen, State::Discarded, true),
                                       tab(2, 8000, State::Frozen, State::Active),
                                       tab(3, 7000, State::Frozen, State::Discarded),
                                       tab(4, 6000, State::Frozen, State::Discarded)},
                                      rules, false),
                 (QList<C>{{3, State::Discarded}, {4, State::Discarded}}));
        // Beyond the budget a tab goes once left alone a little, before it would freeze (the
        // engine recommends freezing a running page first); one the engine keeps frozen
        // (its form filled in) stays.
        QCOMPARE(TabLifecycle::decide({tab(0, 0, State::Active, State::Active),
                                       tab(1, 900, State::Active, State::Frozen),
                                       tab(2, 800, State::Frozen, State::Frozen),
                                       tab(3, 700, State::Active, State::Frozen),
                                       tab(4, 600, State::Active, State::Frozen),
                                       tab(5, 400, State::Active, State::Frozen)},
                                      rules, false),
                 (QList<C>{{1, State::Discarded}, {3, State::Discarded}, {4, State::Discarded}}));
        // Memory short: every tab that may go, goes; a discarded one counts no more.
        QCOMPARE(TabLifecycle::decide({tab(0, 0, State::Active, State::Active),
                                       tab(1, 2000, State::Active, State::Discarded),
                                       tab(2, 3000, State::Discarded, State::Discarded)},
                                      rules, true),
                 (QList<C>{{1, State::Discarded}}));
    }

    void aCrashedRunsTabsComeBackEachLoadingWhenChosen()
    {
        const QString one = pageUrl(QStringLiteral("One"));
        const QString two = pageUrl(QStringLiteral("Two"));
        const QString three = pageUrl(QStringLiteral("Three"));
        {
            auto window = createWindow({one});
            QVERIFY(waitForLoad(parts(window).view(0), one));
            browseByTyping(*window, two);
            QVERIFY(waitForLoad(parts(window).view(0), two));
            parts(window).command(Command::AddTabAction1)->trigger();
            browseByTyping(*window, three);
            QVERIFY(waitForLoad(parts(window).view(1), three));
            parts(window).tabStrip()->setCurrentIndex(0);
            // Written by itself within the delay.
            QTRY_VERIFY_WITH_TIMEOUT(QFile(SessionFile::path()).size() > 0, 5000);
            leaveCrashedSession(*window);
        }
        const int threeRequests = server().requestCount(QStringLiteral("/page?title=Three"));
        auto window = startAgain();
        QCOMPARE(parts(window).tabStrip()->count(), 2);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 0);
        QCOMPARE(parts(window).record(1)->URL, three);
        QCOMPARE(parts(window).tabStrip()->tabText(1), QStringLiteral("Three..."));
        // The selected tab has its page and its history back (the engine may take the page
        // from its cache); the other has not loaded yet.
        QVERIFY(waitForLoad(parts(window).view(0), two));
        QVERIFY(parts(window).view(0)->history()->canGoBack());
        QCOMPARE(parts(window).view(1), nullptr);
        QCOMPARE(server().requestCount(QStringLiteral("/page?title=Three")), threeRequests);
        parts(window).tabStrip()->setCurrentIndex(1);
        QVERIFY(waitForLoad(parts(window).view(1), three));
        QTRY_COMPARE(parts(window).addressBar()->currentText(), three);

        // Closed normally: the next start is a fresh one.
        window->close();
        window.reset();
        auto fresh = startAgain({one});
        QCOMPARE(parts(fresh).tabStrip()->count(), 1);
        QVERIFY(waitForLoad(parts(fresh).view(0), one));
    }

    // A zoomed, scrolled page comes back at its zoom and where it was left, as the tab
    // shown at the start and as one chosen later.
    void aZoomedTabComesBackWhereItWasLeft_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::newRow("the tab shown at the start") << true;
        QTest::newRow("a tab chosen later") << false;
    }

    void aZoomedTabComesBackWhereItWasLeft()
    {
        QFETCH(bool, selected);
        const QString sections = server().url(QStringLiteral("/sections")).toString();
        const QString topSection = QStringLiteral("document.elementFromPoint(10, 10).id");
        {
            auto window = createWindow({pageUrl(QStringLiteral("One"))});
            parts(window).tabs()->openRightOf(0, sections);
            TChromium *view = parts(window).view(1);
            QVERIFY(waitForLoad(view, sections));
            pressKey(window.get(), Qt::Key_Plus, Qt::ControlModifier);
            pressKey(window.get(), Qt::Key_Plus, Qt::ControlModifier);
            runScript(view->Browser(), QStringLiteral("document.getElementById('s59').scrollIntoView()"));
            QTRY_COMPARE(runScript(view->Browser(), topSection).toString(), QStringLiteral("s59"));
            // The engine keeps the position in the history once it has settled.
            QTest::qWait(1500);
            if (!selected)
                parts(window).tabs()->select(0);
            leaveCrashedSession(*window);
        }
        auto window = startAgain();
        QCOMPARE(parts(window).tabStrip()->count(), 2);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), selected ? 1 : 0);
        if (!selected)
            parts(window).tabs()->select(1);
        QVERIFY(waitForLoad(parts(window).view(1), sections));
        QTRY_COMPARE(qRound(parts(window).view(1)->zoomFactor() * 100), 125);
        QTRY_COMPARE(runScript(parts(window).view(1)->Browser(), topSection).toString(), QStringLiteral("s59"));
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("ZoomLabel1"))->text(), QStringLiteral("125%"));
    }

    void anAddressOnTheCommandLineOpensBesideTheRestoredTabs()
    {
        {
            auto window = createWindow({pageUrl(QStringLiteral("Kept"))});
            QVERIFY(waitForLoad(parts(window).view(0), pageUrl(QStringLiteral("Kept"))));
            leaveCrashedSession(*window);
        }
        const QString given = pageUrl(QStringLiteral("Given"));
        auto window = startAgain({given});
        QCOMPARE(parts(window).tabStrip()->count(), 2);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 1);
        QVERIFY(waitForLoad(parts(window).view(1), given));
        QCOMPARE(parts(window).record(0)->URL, pageUrl(QStringLiteral("Kept")));
    }

    // Killed while a tab's first page was still on its way: that tab has no history yet,
    // which is nothing damaged, so the next start tells nothing and loads its address.
    void aTabKilledBeforeItsFirstPageCameBackQuietly()
    {
        const QString slow = server().url(QStringLiteral("/slow?title=Late&ms=20000")).toString();
        QByteArray engineStream;
        {
            auto window = createWindow({pageUrl(QStringLiteral("Kept"))});
            QVERIFY(waitForLoad(parts(window).view(0), pageUrl(QStringLiteral("Kept"))));
            storeHomePage(slow); // the new tab's page
            parts(window).command(Command::AddTabAction1)->trigger();
            QCOMPARE(parts(window).record(1)->URL, slow);
            const QWebEngineHistory &history = *parts(window).view(1)->history();
            QCOMPARE(history.count(), 0);
            QDataStream out(&engineStream, QIODevice::WriteOnly);
            out << history;
            QCOMPARE(HistoryBytes::of(history), QByteArray());
            QCOMPARE(parts(window).session()->snapshot().tabs.at(1).history, QByteArray());
            parts(window).tabStrip()->setCurrentIndex(0);
            leaveCrashedSession(*window);
        }
        // What earlier runs wrote for such a tab: the engine's stream of no entries.
        QVERIFY(HistoryStream::isEmpty(engineStream));
        Session kept = *SessionFile::fromBytes(SessionFile::toBytes(Session{
                {{slow, QString(), engineStream, 100}}, 0, false, 0}));
        QCOMPARE(kept.historiesDropped, 0);
        QCOMPARE(kept.tabs[0].history, QByteArray());

        const QString slowPath = QStringLiteral("/slow?title=Late&ms=20000");
        const int slowRequests = server().requestCount(slowPath);
        MessageBoxAnswerer answerer;
        auto window = startAgain();
        QCOMPARE(parts(window).tabStrip()->count(), 2);
        QCOMPARE(parts(window).record(1)->URL, slow);
        QVERIFY(waitForLoad(parts(window).view(0), pageUrl(QStringLiteral("Kept"))));
        parts(window).tabStrip()->setCurrentIndex(1);
        QTRY_VERIFY(server().requestCount(slowPath) > slowRequests);
        QCOMPARE(answerer.allText(), QString());
    }

    void anUnreadableSessionIsKeptAsideAndTold()
    {
        SaveWorker::shared().waitForAll();
        QFile file(SessionFile::path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"version\":1,\"tabs\":[{\"addr");
        file.close();
        MessageBoxAnswerer answerer;
        auto window = startAgain({pageUrl(QStringLiteral("One"))});
        QVERIFY(waitForLoad(parts(window).view(0), pageUrl(QStringLiteral("One"))));
        QTRY_VERIFY2(answerer.allText().contains(QStringLiteral("読めませんでした")),
                     qPrintable(answerer.allText()));
        const QStringList aside = QDir(QFileInfo(SessionFile::path()).path())
                                          .entryList({QStringLiteral("Session.json.unreadable-*")});
        QCOMPARE(aside.size(), 1);
    }

    void aDiscardedTabComesBackWithItsHistory()
    {
        const QString one = pageUrl(QStringLiteral("One"));
        const QString two = pageUrl(QStringLiteral("Two"));
        auto window = createWindow({one});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, one));
        browseByTyping(*window, two);
        QVERIFY(waitForLoad(view, two));
        parts(window).command(Command::AddTabAction1)->trigger();
        QVERIFY(waitForLoad(parts(window).view(1), pageUrl(QStringLiteral("Home"))));

        // Left alone and over a budget of none: discarded (its page swapped out, its renderer
        // gone), shown dimmed.
        parts(window).lifecycle()->setRules({0, 0, 0});
        QTRY_VERIFY_WITH_TIMEOUT((parts(window).lifecycle()->review(), isDiscarded(parts(window).view(0))), 10000);
        QVERIFY(parts(window).tabStrip()->tabTextColor(0).isValid());
        // The session keeps what it would after a crash.
        const Session kept = parts(window).session()->snapshot();
        QCOMPARE(kept.tabs[0].address, two);
        QVERIFY(HistoryStream::isSound(kept.tabs[0].history));

        parts(window).tabStrip()->setCurrentIndex(0);
        QCOMPARE(parts(window).view(0), view);
        QVERIFY(!isDiscarded(view));
        QVERIFY(!parts(window).tabStrip()->tabTextColor(0).isValid());
        QVERIFY(waitForLoad(view, two));
        QTRY_COMPARE(parts(window).addressBar()->currentText(), two);
        QVERIFY(view->history()->canGoBack());
        view->Browser()->triggerAction(QWebEnginePage::Back);
        QVERIFY(waitForLoad(view, one));
    }

    // Words typed into a page's field reach the session file without any change of the
    // tabs (within ten seconds), and a crashed run's tab comes back with them in the field.
    void wordsTypedIntoAPageAreKept()
    {
        const QString path = QDir::homePath() + QStringLiteral("/form.html");
        QFile page(path);
        QVERIFY(page.open(QIODevice::WriteOnly));
        QVERIFY(page.write("<html><head><title>Form</title></head><body style=\"margin:0\">"
                           "<input id=\"f\" style=\"position:absolute;left:0;top:0;width:400px;height:60px\">"
                           "</body></html>") > 0);
        page.close();
        const QString address = QUrl::fromLocalFile(path).toString();
        {
            auto window = createWindow({path});
            TChromium *view = parts(window).view(0);
            QVERIFY(waitForLoad(view, address));
            QTRY_VERIFY(QFile(SessionFile::path()).size() > 0);
            click(pageWidget(view), QPoint(20, 20));
            typeText(window.get(), QStringLiteral("kept words"));
            QTRY_COMPARE(runScript(view->Browser(), QStringLiteral("document.getElementById('f').value")).toString(),
                         QStringLiteral("kept words"));
            const QByteArray typed = QByteArray::fromRawData(reinterpret_cast<const char *>(u"kept words"), 20);
            QTRY_VERIFY_WITH_TIMEOUT(
                    [&] {
                        QFile file(SessionFile::path());
                        if (!file.open(QIODevice::ReadOnly))
                            return false;
                        const std::optional<Session> session = SessionFile::fromBytes(file.readAll());
                        return session && !session->tabs.isEmpty()
                                && (session->tabs.first().history.contains(typed)
                                    || session->tabs.first().history.contains("kept words"));
                    }(),
                    SessionKeeper::TypingDelayMs + 10000);
            leaveCrashedSession(*window);
        }
        auto again = startAgain();
        TChromium *view = parts(again).view(0);
        QVERIFY(waitForLoad(view, address));
        QTRY_COMPARE(runScript(view->Browser(), QStringLiteral("document.getElementById('f').value")).toString(),
                     QStringLiteral("kept words"));
    }

    void aTabTypedIntoOrAnOpenersIsNeverDiscarded()
    {
        const QString popups = server().url(QStringLiteral("/popups")).toString();
        auto window = createWindow({popups});
        TChromium *opener = parts(window).view(0);
        QVERIFY(waitForLoad(opener, popups));
        runScript(opener->Browser(), QStringLiteral("openNamed()"));
        QTRY_COMPARE(parts(window).tabStrip()->count(), 2);
        TChromium *popup = parts(window).view(1);
        QVERIFY(waitForLoad(popup, pageUrl(QStringLiteral("Opened"))));
        parts(window).command(Command::AddTabAction1)->trigger();
        TChromium *plain = parts(window).view(2);
        QVERIFY(waitForLoad(plain, pageUrl(QStringLiteral("Home"))));
        parts(window).command(Command::AddTabAction1)->trigger();
        TChromium *typed = parts(window).view(3);
        QVERIFY(waitForLoad(typed, pageUrl(QStringLiteral("Home"))));
        click(pageWidget(typed), QPoint(10, 10));
        typeText(window.get(), QStringLiteral("x"));
        QTRY_VERIFY(typed->typedSinceLoad());
        parts(window).tabStrip()->setCurrentIndex(2);
        parts(window).tabStrip()->setCurrentIndex(0);

        // The plain tab goes; the opener of the open pop-up and the typed-into tab stay.
        parts(window).lifecycle()->setRules({0, 0, 0});
        QTRY_VERIFY_WITH_TIMEOUT((parts(window).lifecycle()->review(), isDiscarded(plain)), 10000);
        parts(window).tabStrip()->setCurrentIndex(3);
        parts(window).tabStrip()->setCurrentIndex(1);
        for (int i = 0; i < 5; ++i) {
            parts(window).lifecycle()->review();
            QVERIFY(queuedCallsHaveRun()); // and what it decided has been done
        }
        QVERIFY(!isDiscarded(opener));
        QVERIFY(!isDiscarded(typed));
    }
};

MISTPANE_TEST_MAIN(SessionTest)
#include "tst_session.moc"
