// Two hundred tabs opened and closed through the commands: nothing breaks, the views and
// the memory go, the last tab stays, and the commands follow the selected tab throughout.
#include "app/MainUnit.h"
#include "browsing/TTabObject.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

#include <malloc.h>

using namespace TestSupport;

namespace {

// This process's resident memory after handing freed memory back to the system.
qint64 trimmedResidentKilobytes()
{
    malloc_trim(0);
    return residentKilobytes();
}

} // namespace

class ManyTabsTest : public QObject
{
    Q_OBJECT

    // Opens tabs with the new-tab command until there are `count`.
    void openTabs(TForm1 *window, int count)
    {
        const int before = parts(window).tabStrip()->count();
        while (parts(window).tabStrip()->count() < count)
            parts(window).command(Command::AddTabAction1)->trigger();
        QCOMPARE(parts(window).tabStrip()->count(), count);
        QCOMPARE(parts(window).views().size(), count);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), count - 1);
        for (int i = before; i < count; ++i)
            QVERIFY(waitForLoad(parts(window).view(i), QStringLiteral("about:blank")));
    }

    // Closes tabs with the close command, each time from the middle, until it is disabled.
    void closeAll(TForm1 *window)
    {
        const int count = parts(window).tabStrip()->count();
        int closed = 0;
        while (parts(window).command(Command::TabCloseAction1)->isEnabled()) {
            parts(window).tabStrip()->setCurrentIndex(parts(window).tabStrip()->count() / 2);
            parts(window).command(Command::TabCloseAction1)->trigger();
            ++closed;
            QVERIFY(closed < count);
            if (closed % 40 == 0)
                QTest::qWait(0); // the closed views go
        }
        QCOMPARE(closed, count - 1);
        QCOMPARE(parts(window).tabStrip()->count(), 1);
        QCOMPARE(parts(window).views().size(), 1);
    }

private slots:
    void init()
    {
        clearSettings();
        storeHomePage(QStringLiteral("about:blank"));
    }

    void twoHundredTabsOpenedAndClosed()
    {
        auto window = createWindow({QStringLiteral("about:blank")});
        // The test holds the views of two hundred background tabs, however slow the machine
        // (the lifecycle's freezing and discarding have tests of their own, in tst_session).
        keepTabsWhole(*window);
        QVERIFY(waitForLoad(parts(window).view(0), QStringLiteral("about:blank")));
        // A first round brings the engine to its working size.
        openTabs(window.get(), 20);
        closeAll(window.get());
        QTRY_COMPARE(window->findChildren<QWebEnginePage *>().size(), 1); // the closed pages went
        const qint64 memoryBefore = trimmedResidentKilobytes();

        // The commands follow the selected tab among two hundred.
        openTabs(window.get(), 200);
        qInfo("200 tabs: %lld kB", trimmedResidentKilobytes());
        for (int position : {0, 57, 199, 120}) {
            parts(window).tabStrip()->setCurrentIndex(position);
            TChromium *view = parts(window).view(position);
            QCOMPARE(qobject_cast<QStackedWidget *>(view->parentWidget())->currentWidget(), view);
            const QString address = server().url(QStringLiteral("/page?title=Tab%1").arg(position)).toString();
            parts(window).addressBar()->setEditText(address);
            parts(window).command(Command::BrowseAction1)->trigger();
            QVERIFY(waitForLoad(view, address));
            QTRY_COMPARE_WITH_TIMEOUT(parts(window).caption(position), QStringLiteral("Tab%1...").arg(position), 20000);
            // The load's end reaches the commands through the event loop.
            QTRY_VERIFY(parts(window).command(Command::BrowseAction1)->isEnabled());
            QTRY_VERIFY(parts(window).command(Command::ReloadAction1)->isEnabled());
        }
        parts(window).tabStrip()->setCurrentIndex(57);
        QCOMPARE(parts(window).addressBar()->currentText(), server().url(QStringLiteral("/page?title=Tab57")).toString());

        closeAll(window.get());
        // The last tab cannot be closed.
        QVERIFY(!parts(window).command(Command::TabCloseAction1)->isEnabled());
        parts(window).command(Command::TabCloseAction1)->trigger();
        QCOMPARE(parts(window).tabStrip()->count(), 1);
        QVERIFY(parts(window).view(0));

        // Every view and page has gone; the engine lets go of their memory soon after.
        QTest::qWait(0);
        QCOMPARE(window->findChildren<TChromium *>().size(), 1);
        QCOMPARE(window->findChildren<QWebEnginePage *>().size(), 1);
#if !defined(__SANITIZE_ADDRESS__) // its quarantine keeps freed memory on purpose
        qint64 memoryAfter = 0;
        QTRY_VERIFY2_WITH_TIMEOUT((memoryAfter = trimmedResidentKilobytes()) < memoryBefore + 100 * 1024,
                                  qPrintable(QStringLiteral("%1 kB before, %2 kB after")
                                                     .arg(memoryBefore)
                                                     .arg(memoryAfter)),
                                  60000);
#else
        Q_UNUSED(memoryBefore);
#endif

        // The remaining tab works.
        const QString last = server().url(QStringLiteral("/page?title=Last")).toString();
        parts(window).addressBar()->setEditText(last);
        parts(window).command(Command::BrowseAction1)->trigger();
        QVERIFY(waitForLoad(parts(window).view(0), last));
        QCOMPARE(parts(window).addressBar()->currentText(), last);
    }
};

MISTPANE_TEST_MAIN(ManyTabsTest)
#include "tst_manytabs.moc"
