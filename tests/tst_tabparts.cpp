// Each tab owns its pieces: whatever state a tab is in (its page fills the screen, a
// certificate error page covers it, its find bar is open with a text, a print dialog is
// open for it, its page is zoomed), closing it, leaving it for another tab or discarding
// it leaves nothing of it behind, and the window is usable right after. On the real engine
// with the tab lifecycle on.
#include "appearance/WindowFrame.h"
#include "browsing/BrowserTabs.h"
#include "browsing/CertificateErrorPage.h"
#include "browsing/FindBar.h"
#include "browsing/PrintJob.h"
#include "tests/HttpsServer.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace TestSupport;

namespace {

enum class Leave { Close, Switch, Discard };
enum class State { PageFullScreen, CertificatePage, FindBarWithText, PrintDialog, Zoomed };

QString pageUrl(const QString &title)
{
    return server().url(QStringLiteral("/page?title=") + title).toString();
}

// The window shows its bars, as it does out of full screen.
bool barsShown(TForm1 &window)
{
    return parts(window).tabStrip()->isVisible() && parts(window).statusBar()->isVisible()
            && parts(window).addressBar()->isVisible()
            && !WindowFrame::of(&window)->fullScreen();
}

// Runs work inside the loop of the modal dialog that the trigger opens, then rejects it.
bool insideModalDialog(const std::function<void()> &trigger, const std::function<void()> &work)
{
    bool ran = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || ran)
            return;
        ran = true;
        work();
        dialog->reject();
    });
    poll.start();
    trigger();
    return ran;
}

} // namespace

class TabPartsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HttpsServer> m_https;

private slots:
    void initTestCase()
    {
        m_https = std::make_unique<HttpsServer>();
        QVERIFY2(m_https->error().isEmpty(), qPrintable(m_https->error()));
    }

    void init()
    {
        clearSettings();
        storeHomePage(pageUrl(QStringLiteral("Home")));
    }

    void leavingATabTakesItsPieces_data()
    {
        QTest::addColumn<int>("leave");
        QTest::addColumn<int>("state");
        const struct
        {
            const char *name;
            Leave leave;
        } leaves[] = {{"close", Leave::Close}, {"switch", Leave::Switch}, {"discard", Leave::Discard}};
        const struct
        {
            const char *name;
            State state;
        } states[] = {{"page full screen", State::PageFullScreen},
                      {"certificate error page", State::CertificatePage},
                      {"find bar open with text", State::FindBarWithText},
                      {"print dialog open", State::PrintDialog},
                      {"zoomed page", State::Zoomed}};
        for (const auto &leave : leaves) {
            for (const auto &state : states) {
                QTest::addRow("%s, %s", leave.name, state.name) << int(leave.leave) << int(state.state);
            }
        }
    }

    void leavingATabTakesItsPieces()
    {
        QFETCH(int, leave);
        QFETCH(int, state);
        const auto how = Leave(leave);
        const auto what = State(state);
        const QString other = pageUrl(QStringLiteral("Other"));
        auto window = createWindow({other});
        QVERIFY(waitForLoad(parts(window).view(0), other));

        // Tab 1, selected, comes into the state.
        const QString address = what == State::PageFullScreen ? server().url(QStringLiteral("/fullscreen")).toString()
                                                               : pageUrl(QStringLiteral("apple%20pie"));
        parts(window).tabs()->openRightOf(0, address);
        QPointer<TChromium> view = parts(window).view(1);
        QVERIFY(waitForLoad(view, address));
        switch (what) {
        case State::PageFullScreen:
            QVERIFY(clickPageUntil(view, QPoint(100, 100), [&] { return !barsShown(*window); }));
            QTRY_VERIFY(window->findChild<QLabel *>(QStringLiteral("FullScreenNotice1")));
            QVERIFY(window->findChild<QLabel *>(QStringLiteral("FullScreenNotice1"))->isVisible());
            break;
        case State::CertificatePage:
            view->Load(m_https->url().toString());
            QTRY_VERIFY_WITH_TIMEOUT(CertificateErrorPage::of(view), 20000);
            QTRY_VERIFY(CertificateErrorPage::of(view)->isVisible());
            break;
        case State::FindBarWithText:
            pressKey(window.get(), Qt::Key_F, Qt::ControlModifier);
            typeText(window.get(), QStringLiteral("apple"));
            QTRY_COMPARE(parts(window).findBar()->countText(), QStringLiteral("1 / 1 件"));
            break;
        case State::Zoomed:
            pressKey(window.get(), Qt::Key_Plus, Qt::ControlModifier);
            pressKey(window.get(), Qt::Key_Plus, Qt::ControlModifier);
            QCOMPARE(qRound(view->zoomFactor() * 100), 125);
            break;
        case State::PrintDialog:
            break;
        }

        const auto leaveTab = [&] {
            switch (how) {
            case Leave::Close:
                parts(window).tabs()->close(1);
                break;
            case Leave::Switch:
                parts(window).tabs()->select(0);
                break;
            case Leave::Discard:
                parts(window).tabs()->select(0);
                parts(window).tabs()->discard(1);
                break;
            }
        };
        if (what == State::PrintDialog) {
            // The dialog holds the keyboard: the page's own script, a signal or the
            // lifecycle is what takes the tab meanwhile.
            QVERIFY(insideModalDialog([&] { pressKey(window.get(), Qt::Key_P, Qt::ControlModifier); },
                                      leaveTab));
        } else if (how == Leave::Close) {
            pressKey(window.get(), Qt::Key_W, Qt::ControlModifier);
        } else {
            pressKey(window.get(), Qt::Key_Tab, Qt::ControlModifier);
            if (how == Leave::Discard)
                parts(window).tabs()->discard(1);
        }
        QTRY_COMPARE(parts(window).tabStrip()->currentIndex(), 0);
        QCOMPARE(parts(window).tabStrip()->count(), how == Leave::Close ? 1 : 2);

        // Nothing of the tab is left with the window: closed, its view is gone; discarded,
        // its page and renderer are.
        if (how == Leave::Close)
            QTRY_VERIFY(view.isNull());
        if (how == Leave::Discard)
            QTRY_VERIFY(isDiscarded(view));
        QVERIFY(queuedCallsHaveRun());
        for (CertificateErrorPage *page : window->findChildren<CertificateErrorPage *>())
            QVERIFY2(how == Leave::Switch && !page->isVisible(), "a certificate page stayed");
        QVERIFY(window->findChildren<PrintJob *>().isEmpty());
        QTRY_VERIFY(barsShown(*window));
        if (auto *notice = window->findChild<QLabel *>(QStringLiteral("FullScreenNotice1")))
            QVERIFY(notice->isHidden());
        QVERIFY(!parts(window).command(Command::ExitFullScreenAction1)->isEnabled());
        QVERIFY(parts(window).findBar()->isHidden());
        const auto *zoomLabel = window->findChild<QLabel *>(QStringLiteral("ZoomLabel1"));
        QCOMPARE(zoomLabel->isVisible(), qRound(parts(window).view()->zoomFactor() * 100) != 100);
        // A dialog's parent is active again once it has closed, where a window manager runs.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        // The window is usable: a typed address loads in the tab shown, F11 fills the
        // screen and gives it back.
        const QString after = pageUrl(QStringLiteral("After"));
        browseByTyping(*window, after);
        QVERIFY(waitForLoad(parts(window).view(), after));
        pressKey(window.get(), Qt::Key_F11);
        QVERIFY(!barsShown(*window));
        pressKey(window.get(), Qt::Key_F11);
        QVERIFY(barsShown(*window));

        // A tab left or discarded has its pieces back when it is chosen again; its page
        // fills the screen only when it asks again.
        if (how == Leave::Close)
            return;
        clickTab(parts(window).tabStrip(), 1);
        if (how == Leave::Discard && what != State::CertificatePage)
            QVERIFY(waitForLoad(parts(window).view(1), address));
        QVERIFY(barsShown(*window));
        switch (what) {
        case State::FindBarWithText:
            QVERIFY(parts(window).findBar()->isVisible());
            QCOMPARE(parts(window).findBar()->text(), QStringLiteral("apple"));
            QTRY_COMPARE(parts(window).findBar()->countText(), QStringLiteral("1 / 1 件"));
            break;
        case State::Zoomed:
            QTRY_COMPARE(qRound(parts(window).view(1)->zoomFactor() * 100), 125);
            QCOMPARE(window->findChild<QLabel *>(QStringLiteral("ZoomLabel1"))->text(), QStringLiteral("125%"));
            break;
        case State::CertificatePage:
            if (how == Leave::Switch)
                QVERIFY(CertificateErrorPage::of(parts(window).view(1))->isVisible());
            break;
        default:
            QVERIFY(parts(window).findBar()->isHidden());
            break;
        }
    }

    // A zoomed page comes back from a discard at the place it was left, with its zoom: the
    // kept scroll position is in the zoomed page's size, whichever way it was zoomed.
    void aDiscardedZoomedPageComesBackWhereItWasLeft_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("zoom");
        QTest::newRow("zoomed in") << int(Qt::Key_Plus) << 125;
        QTest::newRow("zoomed out") << int(Qt::Key_Minus) << 80;
    }

    void aDiscardedZoomedPageComesBackWhereItWasLeft()
    {
        QFETCH(int, key);
        QFETCH(int, zoom);
        const QString sections = server().url(QStringLiteral("/sections")).toString();
        auto window = createWindow({pageUrl(QStringLiteral("Other"))});
        parts(window).tabs()->openRightOf(0, sections);
        TChromium *view = parts(window).view(1);
        QVERIFY(waitForLoad(view, sections));
        pressKey(window.get(), Qt::Key(key), Qt::ControlModifier);
        pressKey(window.get(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(qRound(view->zoomFactor() * 100), zoom);
        runScript(view->Browser(), QStringLiteral("document.getElementById('s59').scrollIntoView()"));
        const QString topSection = QStringLiteral("document.elementFromPoint(10, 10).id");
        QTRY_COMPARE(runScript(view->Browser(), topSection).toString(), QStringLiteral("s59"));
        // The engine keeps the position in the history once it has settled.
        QTest::qWait(1500);
        parts(window).tabs()->select(0);
        parts(window).tabs()->discard(1);
        QVERIFY(isDiscarded(parts(window).view(1)));
        parts(window).tabs()->select(1);
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("ZoomLabel1"))->text(), QStringLiteral("%1%").arg(zoom));
        QVERIFY(waitForLoad(parts(window).view(1), sections));
        QTRY_COMPARE(qRound(parts(window).view(1)->zoomFactor() * 100), zoom);
        QTRY_COMPARE(runScript(parts(window).view(1)->Browser(), topSection).toString(), QStringLiteral("s59"));
        // Where it came back is where it stays: nothing moves it once the zoom is in.
        QTest::qWait(500);
        QCOMPARE(runScript(parts(window).view(1)->Browser(), topSection).toString(), QStringLiteral("s59"));
        QCOMPARE(qRound(parts(window).view(1)->zoomFactor() * 100), zoom);
    }
};

MISTPANE_TEST_MAIN(TabPartsTest)
#include "tst_tabparts.moc"
