// A page that calls window.open a thousand times gets one tab, and the program goes on
// answering: the blocker's rule, then the real engine with a script and with a click.
#include "app/MainUnit.h"
#include "browsing/TTabObject.h"
#include "platform/PopupBlocker.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTabBar>
#include <QTest>

using namespace TestSupport;

namespace {

QString floodPage(int i)
{
    return QStringLiteral("/page?title=Flood%1").arg(i);
}

} // namespace

class PopupBlockerTest : public QObject
{
    Q_OBJECT

    QString m_flood;

    std::unique_ptr<TForm1> floodWindow()
    {
        auto window = createWindow({m_flood});
        if (!waitForLoad(parts(window).view(0), m_flood))
            return nullptr;
        return window;
    }

    // One tab more, loading the first pop-up; none of the others reached the server; the
    // engine made no page for them.
    void expectOnePopup(TForm1 *window, int tabsBefore)
    {
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).tabStrip()->count(), tabsBefore + 1, 20000);
        // The pop-up shares its renderer with the opener, whose script holds that renderer
        // until all its window.open calls are answered: under a sanitizer on a busy
        // machine that has taken longer than 20 s.
        QVERIFY(waitForLoad(parts(window).view(1), server().url(floodPage(0)).toString(), 60000));
        QVERIFY(pageHasAnswered(parts(window).view(0)->Browser())); // its script is over
        QCOMPARE(parts(window).tabStrip()->count(), tabsBefore + 1);
        QCOMPARE(window->findChildren<QWebEnginePage *>().size(), tabsBefore + 1);
        QCOMPARE(server().requestCount(floodPage(1)), 0);
        QCOMPARE(server().requestCount(floodPage(999)), 0);

        // The program answers: the page's script, the commands, another tab.
        bool answered = false;
        QCOMPARE(runScript(parts(window).view(0)->Browser(), QStringLiteral("6 * 7"), &answered).toInt(), 42);
        QVERIFY(answered);
        parts(window).command(Command::AddTabAction1)->trigger();
        QCOMPARE(parts(window).tabStrip()->count(), tabsBefore + 2);
        QVERIFY(waitForLoad(parts(window).view(), QStringLiteral("about:blank")));
    }

private slots:
    void init()
    {
        clearSettings();
        storeHomePage(QStringLiteral("about:blank"));
        m_flood = server().url(QStringLiteral("/flood")).toString();
    }

    // Each step: "u" a pop-up the user asked for, "s" one a script opened on its own, "U"
    // the user opens a page, "P" the view shows a pop-up opened unasked. allowed: one
    // letter per pop-up, "1" when it opens.
    void rule_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("allowed");
        QTest::newRow("a script's burst") << "ssss" << "1000";
        QTest::newRow("a click's burst") << "usss" << "1000";
        QTest::newRow("each asked for") << "uuu" << "111";
        QTest::newRow("asked after the page's own") << "sus" << "110";
        QTest::newRow("the user opens a page again") << "ssUss" << "1010";
        QTest::newRow("a pop-up opened unasked") << "Psu" << "01";
        QTest::newRow("then the user opens a page there") << "PUs" << "1";
    }

    void rule()
    {
        QFETCH(QString, steps);
        QFETCH(QString, allowed);
        PopupBlocker blocker;
        QString result;
        for (const QChar step : steps) {
            if (step == u'U')
                blocker.pageOpenedByUser();
            else if (step == u'P')
                blocker.pageOpenedUnasked();
            else
                result += blocker.allows(step == u'u') ? u'1' : u'0';
        }
        QCOMPARE(result, allowed);
    }

    void aScriptsThousandPopupsOpenOneTab()
    {
        auto window = floodWindow();
        QVERIFY(window);
        QWebEnginePage *page = parts(window).view(0)->Browser();
        const qint64 memoryBefore = residentKilobytes(page->renderProcessPid());
        QVERIFY(memoryBefore > 0);
        bool answered = false;
        // The engine gave the page a window for the first call only.
        QCOMPARE(runScript(page, QStringLiteral("flood(1000)"), &answered).toInt(), 1);
        QVERIFY(answered);
        expectOnePopup(window.get(), 1);
        // Each window the engine makes costs the page's process (about 400 kB).
        const qint64 memoryAfter = residentKilobytes(page->renderProcessPid());
        QVERIFY2(memoryAfter < memoryBefore + 100 * 1024,
                 qPrintable(QStringLiteral("%1 kB, then %2 kB").arg(memoryBefore).arg(memoryAfter)));
    }

    void aClicksThousandPopupsOpenOneTab()
    {
        auto window = floodWindow();
        QVERIFY(window);
        // The page has had the pop-up it may open on its own; a click still opens one.
        runScript(parts(window).view(0)->Browser(), QStringLiteral("flood(1)"));
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).tabStrip()->count(), 2, 20000);
        parts(window).tabStrip()->setCurrentIndex(0);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QWidget *surface = parts(window).view(0)->focusProxy();
        QVERIFY(surface);
        click(surface, QPoint(100, 100));
        expectOnePopup(window.get(), 2);
        QCOMPARE(parts(window).record(1)->URL, server().url(floodPage(0)).toString());
    }

    void aPageTheUserOpensAgainMayOpenOneAgain()
    {
        auto window = floodWindow();
        QVERIFY(window);
        QCOMPARE(runScript(parts(window).view(0)->Browser(), QStringLiteral("flood(3)")).toInt() >= 1, true);
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).tabStrip()->count(), 2, 20000);
        parts(window).tabStrip()->setCurrentIndex(0);
        runScript(parts(window).view(0)->Browser(), QStringLiteral("flood(3)"));
        QVERIFY(pageHasAnswered(parts(window).view(0)->Browser()));
        QCOMPARE(parts(window).tabStrip()->count(), 2);

        // Browsed again, the page is the user's choice once more.
        parts(window).addressBar()->setEditText(m_flood);
        parts(window).command(Command::BrowseAction1)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(parts(window).command(Command::BrowseAction1)->isEnabled(), 20000);
        runScript(parts(window).view(0)->Browser(), QStringLiteral("flood(3)"));
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).tabStrip()->count(), 3, 20000);
        QVERIFY(pageHasAnswered(parts(window).view(0)->Browser()));
        QCOMPARE(parts(window).tabStrip()->count(), 3);
    }

    void popupsOpenedUnaskedOpenNoMore()
    {
        auto window = floodWindow();
        QVERIFY(window);
        runScript(parts(window).view(0)->Browser(), QStringLiteral("flood(1)"));
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).tabStrip()->count(), 2, 20000);
        TChromium *popup = parts(window).view(1);
        QVERIFY(waitForLoad(popup, server().url(floodPage(0)).toString()));
        // Otherwise each page could open the next, without end.
        runScript(popup->Browser(), QStringLiteral("window.open('/page?title=Chained')"));
        QVERIFY(pageHasAnswered(popup->Browser()));
        QCOMPARE(parts(window).tabStrip()->count(), 2);
        QCOMPARE(server().requestCount(QStringLiteral("/page?title=Chained")), 0);
    }
};

MISTPANE_TEST_MAIN(PopupBlockerTest)
#include "tst_popupblocker.moc"
