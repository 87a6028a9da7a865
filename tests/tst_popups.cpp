// Pop-ups open as tabs right of the current one.
#include "app/MainUnit.h"
#include "browsing/TTabObject.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTabBar>
#include <QTest>

using namespace TestSupport;

namespace {

} // namespace

// Each test starts from the window that windowWithThreeTabs() builds: the /popups page in the
// first, current tab and about:blank in the other two. A script run in that first page then asks
// for a pop-up, and the test checks the number of tabs, the place of the new one and its address.
// Qt Test runs init() before each test function and each data row, so no row sees the settings of
// the one before.
class PopupsTest : public QObject
{
    Q_OBJECT

    QString m_popups;

    // Returns null when one of the three pages does not load. QVERIFY cannot be used in here
    // because it returns without a value, so callers check the pointer themselves before using it.
    std::unique_ptr<TForm1> windowWithThreeTabs()
    {
        auto window = createWindow({m_popups});
        parts(window).command(Command::AddTabAction1)->trigger();
        parts(window).command(Command::AddTabAction1)->trigger();
        if (!waitForLoad(parts(window).view(0), m_popups)
            || !waitForLoad(parts(window).view(1), QStringLiteral("about:blank"))
            || !waitForLoad(parts(window).view(2), QStringLiteral("about:blank")))
            return nullptr;
        // Every load end wrote its address into the address bar; the tab switch puts the
        // first tab's back.
        parts(window).tabStrip()->setCurrentIndex(0);
        return window;
    }

private slots:
    // The home page is stored after the clearing, which would otherwise take it away again, and
    // before a test creates its window. It is about:blank, the address that windowWithThreeTabs()
    // waits for in the two tabs it adds.
    void init()
    {
        clearSettings();
        storeHomePage(QStringLiteral("about:blank"));
        m_popups = server().url(QStringLiteral("/popups")).toString();
    }

    void popupWithAnAddressOpensOneTab_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("title");
        QTest::newRow("window.open") << "openNamed()" << "Opened";
        QTest::newRow("target=_blank") << "document.getElementById('blank').click()" << "Blank";
    }

    void popupWithAnAddressOpensOneTab()
    {
        QFETCH(QString, script);
        QFETCH(QString, title);
        auto window = windowWithThreeTabs();
        QVERIFY(window);
        // Kept from before the pop-up: this same view must be found at index 2 afterwards, which
        // shows that the new tab was put in between and did not replace it.
        TChromium *second = parts(window).view(1);
        TChromium *opener = parts(window).view(0);

        runScript(opener->Browser(), script);
        // Three tabs plus the pop-up. The script can return before the tab exists, so the count is
        // polled.
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).tabStrip()->count(), 4, 20000);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 1);
        QCOMPARE(parts(window).view(2), second);
        QVERIFY(parts(window).command(Command::TabCloseAction1)->isEnabled());
        const QString address = server().url(QStringLiteral("/page?title=") + title).toString();
        QCOMPARE(parts(window).record(1)->URL, address);
        QVERIFY(waitForLoad(parts(window).view(1), address));
        // The caption is the page title with three dots after it, even for a short one: the second
        // row ends as "Blank...".
        QTRY_COMPARE(parts(window).caption(1), title + QStringLiteral("..."));
        QVERIFY(parts(window).view(1)->isVisible());
        QVERIFY(!opener->isVisible());

        // Exactly one tab, and the pop-up still knows who opened it.
        QVERIFY(pageHasAnswered(opener->Browser()));
        QCOMPARE(parts(window).tabStrip()->count(), 4);
        // Left to the window.open row: by the HTML standard a target=_blank link gives the new
        // page no opener unless the link asks for one.
        if (title == QLatin1String("Opened")) {
            QCOMPARE(runScript(parts(window).view(1)->Browser(), QStringLiteral("window.opener !== null")).toBool(),
                     true);
            QCOMPARE(runScript(opener->Browser(), QStringLiteral("window.popup.closed")).toBool(), false);
        }
    }

    void formPostedIntoAPopupKeepsItsData()
    {
        auto window = windowWithThreeTabs();
        QVERIFY(window);
        runScript(parts(window).view(0)->Browser(), QStringLiteral("document.getElementById('post').submit()"));
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).tabStrip()->count(), 4, 20000);
        // The title shows the method and the body of the request as they arrived. A tab that
        // merely loaded the form's address again would send a GET, and v=42 would be missing.
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).record(1)->Title, QStringLiteral("POST v=42"), 20000);
    }

    void popupWithoutAnAddressTakesTheLastStatusText()
    {
        auto window = windowWithThreeTabs();
        QVERIFY(window);
        TChromium *opener = parts(window).view(0);
        // The pointer rests on a link of the page.
        const QString hovered = server().url(QStringLiteral("/page?title=Blank")).toString();
        // The lambda runs anew at each poll, so the pointer is moved again until the page reports
        // the link. A single move could come before the page is ready to react to it.
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    hover(opener->focusProxy(), QPoint(12, 12));
                    return parts(window).record(0)->Status == hovered;
                }(),
                20000);
        QCOMPARE(parts(window).addressBar()->currentText(), m_popups); // a full address

        runScript(opener->Browser(), QStringLiteral("openEmpty()"));
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).tabStrip()->count(), 4, 20000);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 1);
        // The script gave no address, so the record takes the status text of the opener's tab: the
        // address of the hovered link.
        QCOMPARE(parts(window).record(1)->URL, hovered);
        QVERIFY(waitForLoad(parts(window).view(1), hovered));
    }

    // The address bar decides here: with a full address in it, as in the test before, an empty
    // pop-up gets a tab, and with plain words it gets none. As no tab is expected, there is no
    // change to wait for, and the opener's answer marks the moment when the count can be checked.
    void popupWithoutAnAddressIsDroppedForSearchWords()
    {
        auto window = windowWithThreeTabs();
        QVERIFY(window);
        TChromium *opener = parts(window).view(0);
        parts(window).addressBar()->setEditText(QStringLiteral("some words"));
        runScript(opener->Browser(), QStringLiteral("openEmpty()"));
        QVERIFY(pageHasAnswered(opener->Browser()));
        QCOMPARE(parts(window).tabStrip()->count(), 3);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 0);
    }

    // The pointer rests on no link here, so there is no status text to take. The address bar still
    // holds the full address of the first page, so the tab is opened all the same, with an empty
    // address in its record.
    void popupWithEmptyStatusLoadsTheEmptyAddress()
    {
        auto window = windowWithThreeTabs();
        QVERIFY(window);
        TChromium *opener = parts(window).view(0);
        runScript(opener->Browser(), QStringLiteral("openEmpty()"));
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).tabStrip()->count(), 4, 20000);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 1);
        QCOMPARE(parts(window).record(1)->URL, QString());
        // Loading nothing ends at once: the new tab's load reports its end, so stop goes out
        // and reload comes on (a new tab starts with reload off).
        QTRY_VERIFY_WITH_TIMEOUT(parts(window).command(Command::ReloadAction1)->isEnabled(), 20000);
        QVERIFY(!parts(window).command(Command::CancelAction1)->isEnabled());
        QVERIFY(parts(window).command(Command::BrowseAction1)->isEnabled());
        QVERIFY(parts(window).addressBar()->isEnabled());
    }
};

// The class has Q_OBJECT and is declared in a .cpp file, so the moc output has to be included
// after it.
MISTPANE_TEST_MAIN(PopupsTest)
#include "tst_popups.moc"
