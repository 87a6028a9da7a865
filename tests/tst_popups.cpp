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

// Runs scripts in the server's /popups page inside a real TForm1 and checks which tab, if any,
// comes of each pop-up. init sets the blank home page and the page's address; windowWithThreeTabs
// then gives every test the same start, the page in tab 0 and current, with two blank tabs after
// it. A pop-up that opens makes four tabs and sits at index 1; a dropped one leaves three. The
// engine answers asynchronously, so the tests wait for the tab count, or for the page to answer
// where no new tab is expected.
class PopupsTest : public QObject
{
    Q_OBJECT

    QString m_popups;

    // Null when a load fails, so callers check the window before using it. The two blank tabs make
    // the position visible: a pop-up put right of the opener is at index 1, one appended at the
    // end would be at 3.
    std::unique_ptr<TForm1> windowWithThreeTabs()
    {
        auto window = createWindow({m_popups});
        window->AddTabAction1->trigger();
        window->AddTabAction1->trigger();
        if (!waitForLoad(window->GetChromium(0), m_popups)
            || !waitForLoad(window->GetChromium(1), QStringLiteral("about:blank"))
            || !waitForLoad(window->GetChromium(2), QStringLiteral("about:blank")))
            return nullptr;
        // Every load end wrote its address into the address bar; the tab switch puts the
        // first tab's back.
        window->TabSet1->setCurrentIndex(0);
        return window;
    }

private slots:
    void init()
    {
        // Clearing comes first, or it would take the home page away again; tabs 1 and 2 are
        // expected to load that address.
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
        // Remembered by pointer: finding the same view at index 2 later shows that the pop-up was
        // inserted before it and did not take its place.
        TChromium *second = window->GetChromium(1);
        TChromium *opener = window->GetChromium(0);

        runScript(opener->Browser(), script);
        QTRY_COMPARE_WITH_TIMEOUT(window->TabSet1->count(), 4, 20000);
        QCOMPARE(window->TabSet1->currentIndex(), 1);
        QCOMPARE(window->GetChromium(2), second);
        QVERIFY(window->TabCloseAction1->isEnabled());
        const QString address = server().url(QStringLiteral("/page?title=") + title).toString();
        QCOMPARE(window->tabObject(1)->URL, address);
        QVERIFY(waitForLoad(window->GetChromium(1), address));
        QTRY_COMPARE(window->tabCaption(1), title + QStringLiteral("..."));
        QVERIFY(window->GetChromium(1)->isVisible());
        QVERIFY(!opener->isVisible());

        // Exactly one tab, and the pop-up still knows who opened it.
        QVERIFY(pageHasAnswered(opener->Browser()));
        QCOMPARE(window->TabSet1->count(), 4);
        // Asked of the window.open case alone: a target=_blank link gives its page no opener by
        // default.
        if (title == QLatin1String("Opened")) {
            QCOMPARE(runScript(window->GetChromium(1)->Browser(), QStringLiteral("window.opener !== null")).toBool(),
                     true);
            QCOMPARE(runScript(opener->Browser(), QStringLiteral("window.popup.closed")).toBool(), false);
        }
    }

    void formPostedIntoAPopupKeepsItsData()
    {
        auto window = windowWithThreeTabs();
        QVERIFY(window);
        // Loading the new tab by its address alone would be a GET without the form's data. The
        // awaited title holds both the method and the field, so the posted request itself must
        // have reached the tab.
        runScript(window->GetChromium(0)->Browser(), QStringLiteral("document.getElementById('post').submit()"));
        QTRY_COMPARE_WITH_TIMEOUT(window->TabSet1->count(), 4, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(window->tabObject(1)->Title, QStringLiteral("POST v=42"), 20000);
    }

    void popupWithoutAnAddressTakesTheLastStatusText()
    {
        auto window = windowWithThreeTabs();
        QVERIFY(window);
        TChromium *opener = window->GetChromium(0);
        // The pointer rests on a link of the page.
        const QString hovered = server().url(QStringLiteral("/page?title=Blank")).toString();
        // The pointer is moved again at every poll, since the status text arrives later than the
        // move that causes it.
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    hover(opener->focusProxy(), QPoint(12, 12));
                    return window->tabObject(0)->Status == hovered;
                }(),
                20000);
        QCOMPARE(window->Edit1->currentText(), m_popups); // a full address

        runScript(opener->Browser(), QStringLiteral("openEmpty()"));
        QTRY_COMPARE_WITH_TIMEOUT(window->TabSet1->count(), 4, 20000);
        QCOMPARE(window->TabSet1->currentIndex(), 1);
        QCOMPARE(window->tabObject(1)->URL, hovered);
        QVERIFY(waitForLoad(window->GetChromium(1), hovered));
    }

    void popupWithoutAnAddressIsDroppedForSearchWords()
    {
        auto window = windowWithThreeTabs();
        QVERIFY(window);
        TChromium *opener = window->GetChromium(0);
        window->Edit1->setEditText(QStringLiteral("some words"));
        runScript(opener->Browser(), QStringLiteral("openEmpty()"));
        // No tab will appear to wait for, so the page must first have answered; counting earlier
        // could miss a pop-up still on its way.
        QVERIFY(pageHasAnswered(opener->Browser()));
        QCOMPARE(window->TabSet1->count(), 3);
        QCOMPARE(window->TabSet1->currentIndex(), 0);
    }

    void popupWithEmptyStatusLoadsTheEmptyAddress()
    {
        auto window = windowWithThreeTabs();
        QVERIFY(window);
        TChromium *opener = window->GetChromium(0);
        // Unlike the search-words test, the address bar still holds the page's full address, and
        // unlike the hover test no link has set a status text: the pop-up opens, with an empty
        // address.
        runScript(opener->Browser(), QStringLiteral("openEmpty()"));
        QTRY_COMPARE_WITH_TIMEOUT(window->TabSet1->count(), 4, 20000);
        QCOMPARE(window->TabSet1->currentIndex(), 1);
        QCOMPARE(window->tabObject(1)->URL, QString());
        // Loading nothing ends at once: the new tab's load reports its end, so stop goes out
        // and reload comes on (a new tab starts with reload off).
        QTRY_VERIFY_WITH_TIMEOUT(window->ReloadAction1->isEnabled(), 20000);
        QVERIFY(!window->CancelAction1->isEnabled());
        QVERIFY(window->BrowseAction1->isEnabled());
        QVERIFY(window->Edit1->isEnabled());
    }
};

MISTPANE_TEST_MAIN(PopupsTest)
#include "tst_popups.moc"
