// The real program on an X display: the tabs open when it was killed come back at the next
// start without an address; a normal close leaves nothing to restore.
#include "browsing/SessionFile.h"
#include "tests/TestSupport.h"
#include "tests/e2e/Desktop.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>

using namespace TestSupport;
using E2E::named;

// Starts the real program several times in one private home and checks what comes back from three
// sides: the tabs in the accessibility tree, the request counts of the local server and the
// session file on disk. The home is the only thing one start passes to the next, so each test
// makes its own desktop, and a program has to be gone before the next one starts there. One test
// gets its session by killing a running program, the other writes the file by hand before the
// first start.
class EndToEndSessionTest : public QObject
{
    Q_OBJECT

private slots:
    void tabsComeBackAfterAKill()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QString home = QStringLiteral("/fresh?title=KeptHome");
        // Stored before the start because ctrl+t below opens this page, which is how the second
        // tab gets its known caption.
        QVERIFY(desktop.writeStoredText(QStringLiteral("DefaultURL"), server().url(home).toString()));
        const QString first = QStringLiteral("/fresh?title=KeptFirst");
        const QString session = desktop.home() + QStringLiteral("/data/Tessaloft/Mistpane/Session.json");
        {
            E2E::Program program(desktop, {server().url(first).toString()});
            QVERIFY2(server().waitForRequest(first, 60000), qPrintable(program.output()));
            const E2E::Accessible app = desktop.application(program.pid());
            QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("KeptFirst..."))).isNull());
            const QRect shown = desktop.frameGeometry(desktop.windowsOf(program.pid()).first());
            QVERIFY(desktop.click(shown.center()));
            QVERIFY(desktop.key(QStringLiteral("ctrl+t")));
            QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("KeptHome..."))).isNull());
            // Within a second or two the record holds both tabs.
            QTRY_VERIFY_WITH_TIMEOUT([&] {
                // Opened anew on each poll, and a file not there yet just counts as "not yet". The
                // second tab was opened last, so its title is the one to wait for; a kill before
                // that would leave it out of the record.
                QFile file(session);
                return file.open(QIODevice::ReadOnly) && file.readAll().contains("KeptHome");
            }(), 10000);
            // SIGKILL can't be caught, so nothing is saved on the way out and the restored tabs
            // can only come from what was already on disk.
            QCOMPARE(::kill(pid_t(program.pid()), SIGKILL), 0);
            QVERIFY(program.waitForExit(30000));
        }

        // Started again without an address: both tabs, the selected one loading at once and
        // the other when it is chosen.
        const int homeRequests = server().requestCount(home);
        // The server goes on counting from the first run, so only growth tells: if this is 1, it
        // must still be 1 after the restart and become 2 once the tab is clicked.
        const int firstRequests = server().requestCount(first);
        E2E::Program again(desktop, {});
        const E2E::Accessible app = desktop.application(again.pid());
        QVERIFY(!app.isNull());
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("KeptFirst..."))).isNull());
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("KeptHome..."))).isNull());
        const E2E::Accessible bar = desktop.waitFor(app, QStringLiteral("combo box"));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.name(bar), server().url(home).toString(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(server().requestCount(home) > homeRequests, 20000);
        // Read after the selected tab's request has arrived. The other tab already shows its
        // caption, which therefore comes from the record and not from a load.
        QCOMPARE(server().requestCount(first), firstRequests);
        // Chosen with the mouse on its tab (the keys have tests of their own in tst_e2e_keys).
        const E2E::Accessible other = desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("KeptFirst...")));
        QVERIFY(!other.isNull());
        QVERIFY(desktop.click(desktop.extents(other).center()));
        QTRY_VERIFY_WITH_TIMEOUT(server().requestCount(first) > firstRequests, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.name(bar), server().url(first).toString(), 20000);

        // Closed normally: the next start opens its own page only.
        for (quint32 shown : desktop.windowsOf(again.pid()))
            QVERIFY(desktop.requestClose(shown));
        // The exit has to be complete, or the next start would hand its address to this program
        // and end.
        QVERIFY2(again.waitForExit(60000), qPrintable(again.diagnosis()));
        QCOMPARE(again.exitCode(), 0);
        const QString fresh = QStringLiteral("/page?title=Fresh");
        E2E::Program third(desktop, {server().url(fresh).toString()});
        QVERIFY(server().waitForRequest(fresh, 60000));
        const E2E::Accessible thirdApp = desktop.application(third.pid());
        QVERIFY(!desktop.waitFor(thirdApp, QStringLiteral("page tab"), named(QStringLiteral("Fresh..."))).isNull());
        QVERIFY(desktop.find(thirdApp, QStringLiteral("page tab"), named(QStringLiteral("KeptHome..."))).isNull());
        for (quint32 shown : desktop.windowsOf(third.pid()))
            QVERIFY(desktop.requestClose(shown));
        QVERIFY(third.waitForExit(60000));
    }

    // Fifty tabs come back with the last one selected: the strip shows that tab, though
    // every other went in before it.
    void theStripShowsTheSelectedRestoredTab()
    {
        E2E::Desktop desktop(E2E::Desktop::WindowManager::Openbox);
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        Session kept;
        // Titles and addresses agree, so entry 7 is captioned "Tab7..." whether or not its page
        // has loaded.
        for (int i = 0; i < 50; ++i)
            kept.tabs.append({server().url(QStringLiteral("/page?title=Tab%1").arg(i)).toString(),
                              QStringLiteral("Tab%1").arg(i), QByteArray(), 100});
        // Counted from zero: 49 is the last of the fifty, Tab49.
        kept.selected = 49;
        const QString folder = desktop.home() + QStringLiteral("/data/Tessaloft/Mistpane");
        // No program has run in this home yet, and opening a file for writing does not create its
        // folder.
        QVERIFY(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/Session.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(SessionFile::toBytes(kept)) > 0);
        // Closing flushes the buffered bytes before the program reads the file.
        file.close();

        E2E::Program program(desktop, {});
        QVERIFY2(server().waitForRequest(QStringLiteral("/page?title=Tab49"), 60000), qPrintable(program.output()));
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY(!app.isNull());
        // Every tab is in once the first is.
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Tab0..."))).isNull());
        const E2E::Accessible selected = desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Tab49...")));
        QVERIFY(!selected.isNull());
        const QRect window = desktop.frameGeometry(desktop.windowsOf(program.pid()).first());
        // The extents are asked for again on each poll, as the strip may still be scrolling. Both
        // edges must lie inside the frame: in a window from 100 to 900, a tab from 780 to 880
        // passes and one from 850 to 930 does not.
        QTRY_VERIFY_WITH_TIMEOUT(desktop.extents(selected).right() < window.right()
                                         && desktop.extents(selected).left() > window.left(),
                                 10000);
        // Shows that the strip really scrolled, and that the fifty tabs did not simply fit.
        QVERIFY(desktop.extents(desktop.find(app, QStringLiteral("page tab"), named(QStringLiteral("Tab0..."))))
                        .right() < window.left());
        for (quint32 shown : desktop.windowsOf(program.pid()))
            QVERIFY(desktop.requestClose(shown));
        QVERIFY2(program.waitForExit(60000), qPrintable(program.diagnosis()));
    }
};

MISTPANE_TEST_MAIN(EndToEndSessionTest)
#include "tst_e2e_session.moc"
