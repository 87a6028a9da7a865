// Pages that try to drive the browser, in the window with the real engine: the engine's
// debug pages refused however they come, a pop-up that names a local file, a title that
// changes without pause, and dialogs one after another.
#include "app/MainUnit.h"
#include "browsing/TTabObject.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using namespace TestSupport;

namespace {

const QString Refused = QStringLiteral("このアドレスはエンジンの内部ページのため開きません。");

} // namespace

class HostilePagesTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearSettings(); }

    // Each of these ends or freezes the whole program when the engine loads it: this test
    // process included.
    void theEnginesDebugPagesAreRefused_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("typed");
        for (const char *page : {"chrome://inducebrowsercrashforrealz", "chrome://crash",
                                 "chrome://delayeduithreadhang", "chrome://hang", "chrome://kill",
                                 "chrome://memory-exhaust", "view-source:chrome://crash", "about:crash"}) {
            QTest::newRow((QByteArray(page) + " loaded").constData()) << page << false;
            QTest::newRow((QByteArray(page) + " typed").constData()) << page << true;
        }
    }

    void theEnginesDebugPagesAreRefused()
    {
        QFETCH(QString, address);
        QFETCH(bool, typed);
        const QString before = server().url(QStringLiteral("/page?title=Before")).toString();
        auto window = createWindow({before});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, before));
        clearBlockedRequests();
        if (typed)
            browseByTyping(*window, address);
        else
            view->Load(address); // as a bookmark, a kept session or another start would
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).record(0)->Status, Refused, 20000);
        QTRY_COMPARE(parts(window).statusBar()->currentMessage(), Refused);
        QTRY_VERIFY(parts(window).command(Command::ReloadAction1)->isEnabled()); // the load is over
        // Nothing was searched for, and the page before is still there and usable.
        QCOMPARE(blockedRequests(), QStringList());
        QCOMPARE(view->url().toString(), before);
        const QString after = server().url(QStringLiteral("/page?title=After")).toString();
        browseByTyping(*window, after);
        QVERIFY(waitForLoad(view, after));
    }

    // A pop-up without an address opens the link under the mouse: the page chose it, so a
    // local file or an engine page is not opened (the web link is, as ever).
    void aPopUpOpensOnlyWhereThePageCouldGo_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("web") << server().url(QStringLiteral("/page?title=Web")).toString() << true;
        QTest::newRow("a local file") << "file:///etc/passwd" << false;
        QTest::newRow("the crash page") << "chrome://inducebrowsercrashforrealz/" << false;
        QTest::newRow("the source of a page") << "view-source:http://127.0.0.1:1/" << false;
    }

    void aPopUpOpensOnlyWhereThePageCouldGo()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        const QString home = server().url(QStringLiteral("/page?title=Home")).toString();
        auto window = createWindow({home});
        TChromium *opener = parts(window).view(0);
        QVERIFY(waitForLoad(opener, home));
        opener->setHtml(QStringLiteral("<title>Links</title><a href=\"%1\" style=\"position:fixed;"
                                       "inset:0\">link</a><script>function openEmpty() {"
                                       " window.open(); return 1; }</script>")
                                .arg(link.toHtmlEscaped()),
                        QUrl(home));
        QTRY_COMPARE_WITH_TIMEOUT(opener->title(), QStringLiteral("Links"), 20000);
        parts(window).addressBar()->setEditText(home); // a full address, as after the load
        QString hoveredLink;
        connect(opener->page(), &QWebEnginePage::linkHovered, this,
                [&hoveredLink](const QString &url) { hoveredLink = url; });
        int step = 0;
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    hover(opener->focusProxy(), QPoint(30 + ++step % 20, 30));
                    return !hoveredLink.isEmpty();
                }(),
                20000);
        QCOMPARE(hoveredLink, link);
        QTRY_COMPARE(parts(window).record(0)->Status, link);
        // The script's answer comes after the engine's request for the pop-up.
        QCOMPARE(runScript(opener->Browser(), QStringLiteral("openEmpty()")), QVariant(1));
        if (opens) {
            QTRY_COMPARE_WITH_TIMEOUT(parts(window).tabStrip()->count(), 2, 20000);
            QVERIFY(waitForLoad(parts(window).view(1), link));
        } else {
            QCoreApplication::processEvents();
            QCOMPARE(parts(window).tabStrip()->count(), 1);
        }
    }

    // The engine reports every change of a page's title; a page can make a hundred thousand
    // a second. The tab hears the newest at most every 50 ms, and the last one surely.
    void aTitleStormIsHeardAtMostTwentyTimesASecond()
    {
        const QString home = server().url(QStringLiteral("/page?title=Home")).toString();
        auto window = createWindow({home});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, home));
        int told = 0;
        connect(view, &TChromium::OnTitleChange, this, [&told] { ++told; });
        QElapsedTimer clock;
        clock.start();
        view->setHtml(QStringLiteral("<title>0</title><script>let i = 0; const end = Date.now() + 1500;"
                                     "function storm() { for (let k = 0; k < 200; ++k) document.title = String(++i);"
                                     " if (Date.now() < end) setTimeout(storm, 0); else document.title = 'Last'; }"
                                     "storm();</script>"),
                      QUrl(home));
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).record(0)->Title, QStringLiteral("Last"), 20000);
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(told <= elapsed / 50 + 3, qPrintable(QStringLiteral("%1 titles in %2 ms").arg(told).arg(elapsed)));
        QVERIFY(told >= 2);
        QCOMPARE(parts(window).tabStrip()->tabText(0), QStringLiteral("Last..."));
    }

    // From a page's second dialog on, the dialog lets the user silence the page until it is
    // left; the page's remaining dialogs then answer at once.
    void aPageThatAsksAgainAndAgainCanBeSilenced()
    {
        const QString home = server().url(QStringLiteral("/page?title=Home")).toString();
        auto window = createWindow({home});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, home));
        // Each page dialog (a message box, or a prompt with the box below its text field):
        // what it offers is noted, taken, and the dialog answered with Return.
        // The first dialog of a page offers nothing, the second the way out.
        const QStringList offeredFromTheSecond{QStringLiteral("-"),
                                               QStringLiteral("このページにこれ以上ダイアログを作成させない")};
        QStringList seen;
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, this, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->property("answered").toBool())
                return;
            dialog->setProperty("answered", true);
            auto *silence = dialog->findChild<QCheckBox *>(QStringLiteral("SuppressDialogs1"));
            seen.append(silence ? silence->text() : QStringLiteral("-"));
            if (silence)
                silence->setChecked(true);
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        answerer.start(20);
        view->setHtml(QStringLiteral("<title>Asking</title><script>setTimeout(() => {"
                                     " let confirmed = 0; for (let i = 0; i < 20; ++i) confirmed += confirm('again ' + i);"
                                     " document.title = 'Done ' + confirmed; }, 0);</script>"),
                      QUrl(home));
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("Done 2"), 20000);
        QCOMPARE(seen, offeredFromTheSecond);
        // Left for another page: it may ask again.
        view->setHtml(QStringLiteral("<title>Again</title><script>setTimeout(() => {"
                                     " document.title = 'Answered ' + confirm('once more'); }, 0);</script>"),
                      QUrl(home));
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("Answered true"), 20000);
        QCOMPARE(seen.size(), 3);

        // A prompt offers it as well.
        seen.clear();
        view->setHtml(QStringLiteral("<title>Prompts</title><script>setTimeout(() => { let asked = 0;"
                                     " for (let i = 0; i < 5; ++i) asked += prompt('?', 'x') !== null;"
                                     " document.title = 'Prompted ' + asked; }, 0);</script>"),
                      QUrl(home));
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("Prompted 2"), 20000);
        QCOMPARE(seen, offeredFromTheSecond);
    }
};

MISTPANE_TEST_MAIN(HostilePagesTest)
#include "tst_hostilepages.moc"
