// A tab whose page process is killed: the tab says so in its status, the other tabs and
// the window go on working, and the reload command brings the page back.
#include "app/MainUnit.h"
#include "browsing/TTabObject.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QUrlQuery>

#include <csignal>

using namespace TestSupport;

namespace {

// Compared character for character with the record's Status and the status bar, so a change of the
// program's wording has to be made here too.
const QString RendererGone = QStringLiteral("ページのプロセスが終了しました。再読み込みしてください。");

// True means that the signal was sent, not that the window has noticed the death; callers go on to
// wait for the record's Status.
bool killRenderer(TChromium *view)
{
    const qint64 pid = view->Browser()->renderProcessPid();
    // A pid of 0 would send the signal to the test's own process group and -1 to every process it
    // may signal, hence the check before the call. SIGKILL cannot be caught, so the process gets
    // no chance to wind down.
    return pid > 0 && ::kill(pid_t(pid), SIGKILL) == 0;
}

} // namespace

// Kills the page process of one tab in a two-tab window and checks what the tab's record, the
// status bar and the commands then show. killedRenderer takes the front tab, once with its page
// loaded and once in the middle of a load, and follows it through to the reload. The second test
// kills the process behind the hidden tab, whose record alone may change at first.
class EngineFaultsTest : public QObject
{
    Q_OBJECT

    QString m_other;

private slots:
    void init()
    {
        clearSettings();
        m_other = server().url(QStringLiteral("/page?title=Other")).toString();
        // Stored before a window exists: AddTabAction1 opens its new tab on this page, which both
        // tests wait for.
        storeHomePage(m_other);
    }

    void killedRenderer_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("loading");
        QTest::newRow("shown") << QStringLiteral("/page?title=Killed") << false;
        // Killed while its page is still on the way, the tab has to fall back on the page it
        // showed before.
        QTest::newRow("loading") << QStringLiteral("/slow?title=KilledLoading&ms=4000") << true;
    }

    void killedRenderer()
    {
        QFETCH(QString, path);
        QFETCH(bool, loading);
        const QString first = server().url(QStringLiteral("/page?title=First")).toString();
        auto window = createWindow({first});
        QVERIFY(waitForLoad(parts(window).view(0), first));
        parts(window).command(Command::AddTabAction1)->trigger();
        QVERIFY(waitForLoad(parts(window).view(1), m_other));
        // Adding a tab brought the new one to the front, and the address typed below must go to
        // the first.
        clickTab(parts(window).tabStrip(), 0);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 0);
        TChromium *victim = parts(window).view(0);
        TChromium *other = parts(window).view(1);

        const QString address = server().url(path).toString();
        const int requests = server().requestCount(path);
        click(parts(window).addressBar());
        parts(window).addressBar()->setEditText(address);
        pressKey(window.get(), Qt::Key_Return);
        // Once the server has the request, the load is certain to have begun, so the row that
        // kills in mid-load does not kill too early.
        QVERIFY(server().waitForRequest(path));
        if (loading)
            QVERIFY(victim->Browser()->isLoading());
        else
            QVERIFY(waitForLoad(victim, address));
        // Chromium may put pages of one site into one process. The kill would then take both tabs,
        // and the checks on the surviving one would mean nothing.
        QVERIFY2(victim->Browser()->renderProcessPid() != other->Browser()->renderProcessPid(),
                 "the two tabs share their page process");

        // Kept to show at the end that a new process serves the page.
        const qint64 killedPid = victim->Browser()->renderProcessPid();
        QVERIFY(killRenderer(victim));
        // The engine reports the death some time after the signal, so this is polled.
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).record(0)->Status, RendererGone, 20000);
        QCOMPARE(parts(window).statusBar()->currentMessage(), RendererGone);
        // Nothing waits for a load end that will not come.
        QTRY_VERIFY_WITH_TIMEOUT(parts(window).command(Command::BrowseAction1)->isEnabled(), 20000);
        QVERIFY(!parts(window).command(Command::CancelAction1)->isEnabled());
        QVERIFY(parts(window).command(Command::ReloadAction1)->isEnabled());
        QVERIFY(parts(window).addressBar()->isEnabled());

        // The other tab, the commands and new tabs go on.
        clickTab(parts(window).tabStrip(), 1);
        // The message belongs to the tab and not to the window: the other tab has no status of its
        // own, so the bar empties.
        QCOMPARE(parts(window).statusBar()->currentMessage(), QString());
        // An answer from a script shows that this tab's process is alive, not merely that its
        // picture is still there.
        QCOMPARE(runScript(other->Browser(), QStringLiteral("6 * 7")).toInt(), 42);
        const QString elsewhere = server().url(QStringLiteral("/page?title=Elsewhere")).toString();
        click(parts(window).addressBar());
        parts(window).addressBar()->setEditText(elsewhere);
        pressKey(window.get(), Qt::Key_Return);
        QVERIFY(waitForLoad(other, elsewhere));
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).caption(1), QStringLiteral("Elsewhere..."), 20000);
        parts(window).command(Command::AddTabAction1)->trigger();
        QCOMPARE(parts(window).tabStrip()->count(), 3);
        QVERIFY(waitForLoad(parts(window).view(2), m_other));

        // Back on the tab, its status still says so; reload brings back its page (the one
        // it showed, when the process died loading another).
        clickTab(parts(window).tabStrip(), 0);
        QCOMPARE(parts(window).statusBar()->currentMessage(), RendererGone);
        // The slow page never arrived, so the tab still stands at the first one; in the other row
        // the typed page had loaded.
        const QString shown = loading ? first : address;
        QCOMPARE(parts(window).addressBar()->currentText(), shown);
        // The server counts by path and query together, for example "/page?title=First".
        const QString shownPath = QUrl(shown).path() + QLatin1Char('?') + QUrl(shown).query();
        const int shownRequests = server().requestCount(shownPath);
        parts(window).command(Command::ReloadAction1)->trigger();
        // One request more shows that the reload went to the server and did not just redraw what
        // was there.
        QTRY_COMPARE_WITH_TIMEOUT(server().requestCount(shownPath), shownRequests + 1, 30000);
        QVERIFY(waitForLoad(victim, shown));
        // The test pages take their title from the query, so "title=First" gives the "First"
        // expected below.
        const QString title = QUrlQuery(QUrl(shown)).queryItemValue(QStringLiteral("title"));
        QTRY_COMPARE_WITH_TIMEOUT(victim->Browser()->title(), title, 20000);
        QCOMPARE(parts(window).record(0)->Status, QString());
        QCOMPARE(parts(window).statusBar()->currentMessage(), QString());
        QVERIFY(victim->Browser()->renderProcessPid() != killedPid);
        QCOMPARE(runScript(victim->Browser(), QStringLiteral("document.title")).toString(), title);
        if (loading)
            QCOMPARE(server().requestCount(path), requests + 1); // not asked for again
    }

    void aBackgroundTabsDeathMarksOnlyItsRecord()
    {
        const QString first = server().url(QStringLiteral("/page?title=Front")).toString();
        auto window = createWindow({first});
        QVERIFY(waitForLoad(parts(window).view(0), first));
        parts(window).command(Command::AddTabAction1)->trigger();
        QVERIFY(waitForLoad(parts(window).view(1), m_other));
        clickTab(parts(window).tabStrip(), 0);
        // A marker: if the hidden tab's death wrote to the status bar, this text would be gone.
        parts(window).statusBar()->showMessage(QStringLiteral("front"));

        QVERIFY(killRenderer(parts(window).view(1)));
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).record(1)->Status, RendererGone, 20000);
        QCOMPARE(parts(window).statusBar()->currentMessage(), QStringLiteral("front"));
        QCOMPARE(runScript(parts(window).view(0)->Browser(), QStringLiteral("document.title")).toString(),
                 QStringLiteral("Front"));
        // The status kept in the record is shown once its tab comes to the front.
        clickTab(parts(window).tabStrip(), 1);
        QCOMPARE(parts(window).statusBar()->currentMessage(), RendererGone);
    }
};

MISTPANE_TEST_MAIN(EngineFaultsTest)
#include "tst_enginefaults.moc"
