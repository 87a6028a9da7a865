// The real program on an X display with real X keys and mouse: the keys every browser has,
// the mouse's back button, find in page, zoom as the screen shows it, full screen and
// dragging a tab.
#include "tests/TestSupport.h"
#include "tests/e2e/Desktop.h"

#include <QTest>

using namespace TestSupport;
using E2E::named;

namespace {

// The captions of the tab strip's tabs, in their order.
QStringList tabCaptions(const E2E::Desktop &desktop, const E2E::Accessible &app)
{
    const E2E::Accessible strip = desktop.find(app, QStringLiteral("page tab list"));
    QStringList captions;
    for (const E2E::Accessible &tab : desktop.children(strip)) {
        if (desktop.role(tab) == QLatin1String("page tab"))
            captions.append(desktop.name(tab));
    }
    return captions;
}

// The widest run of pure red on one row of the screen: the test page's 200-pixel block as
// the page's zoom draws it.
int redWidth(const E2E::Desktop &desktop, const QRect &area)
{
    const QImage image = desktop.grab(area);
    int widest = 0;
    for (int y = 0; y < image.height(); y += 4) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = image.pixel(x, y) == qRgb(255, 0, 0) ? run + 1 : 0;
            widest = qMax(widest, run);
        }
    }
    return widest;
}

} // namespace

class EndToEndKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void theKeysEveryBrowserHas()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QString home = QStringLiteral("/page?title=Home");
        QVERIFY(desktop.writeStoredText(QStringLiteral("DefaultURL"), server().url(home).toString()));
        const QString first = QStringLiteral("/page?title=First");
        E2E::Program program(desktop, {server().url(first).toString()});
        QVERIFY2(server().waitForRequest(first, 60000), qPrintable(program.output()));
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY(!app.isNull());
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("First..."))).isNull());
        const E2E::Accessible bar = desktop.waitFor(app, QStringLiteral("combo box"));
        const QRect window = desktop.frameGeometry(desktop.windowsOf(program.pid()).first());
        const QPoint inPage = window.center();
        // The keyboard in the page.
        QVERIFY(desktop.click(inPage));

        // Ctrl+T: a new tab, the keyboard in its address bar, which browses what is typed.
        QVERIFY(desktop.key(QStringLiteral("ctrl+t")));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Home..."))).isNull());
        const QString second = QStringLiteral("/page?title=Second");
        QVERIFY(desktop.type(server().hostAndPort() + second));
        QVERIFY(desktop.key(QStringLiteral("Return")));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Second..."))).isNull());
        QCOMPARE(tabCaptions(desktop, app), (QStringList{"First...", "Second..."}));

        // Ctrl+Tab goes round; the bar follows the selected tab.
        QVERIFY(desktop.click(inPage));
        QVERIFY(desktop.key(QStringLiteral("ctrl+Tab")));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.name(bar), server().url(first).toString(), 10000);
        QVERIFY(desktop.key(QStringLiteral("ctrl+Tab")));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.name(bar), server().url(second).toString(), 10000);

        // Alt+Left goes back; F5 loads the page again.
        QVERIFY(desktop.click(inPage));
        QVERIFY(desktop.key(QStringLiteral("alt+Left")));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Home..."))).isNull());
        const int homeRequests = server().requestCount(home);
        QVERIFY(desktop.key(QStringLiteral("F5")));
        QTRY_COMPARE_WITH_TIMEOUT(server().requestCount(home), homeRequests + 1, 10000);

        // Ctrl+W closes it, Ctrl+Shift+T brings it back with its history: Alt+Right goes on.
        QVERIFY(desktop.key(QStringLiteral("ctrl+w")));
        QTRY_COMPARE_WITH_TIMEOUT(tabCaptions(desktop, app), QStringList{"First..."}, 10000);
        QVERIFY(desktop.key(QStringLiteral("ctrl+shift+t")));
        QTRY_COMPARE_WITH_TIMEOUT(tabCaptions(desktop, app), (QStringList{"First...", "Home..."}), 10000);
        QVERIFY(desktop.click(inPage));
        QVERIFY(desktop.key(QStringLiteral("alt+Right")));
        QTRY_COMPARE_WITH_TIMEOUT(tabCaptions(desktop, app), (QStringList{"First...", "Second..."}), 10000);

        // The mouse's back button.
        QVERIFY(desktop.click(inPage, 8));
        QTRY_COMPARE_WITH_TIMEOUT(tabCaptions(desktop, app), (QStringList{"First...", "Home..."}), 10000);

        // Ctrl+L: the address selected, typing replaces it.
        const QString third = QStringLiteral("/page?title=Third");
        QVERIFY(desktop.click(inPage));
        QVERIFY(desktop.key(QStringLiteral("ctrl+l")));
        QVERIFY(desktop.type(server().hostAndPort() + third));
        QVERIFY(desktop.key(QStringLiteral("Return")));
        QVERIFY(server().waitForRequest(third));
        QTRY_COMPARE_WITH_TIMEOUT(tabCaptions(desktop, app), (QStringList{"First...", "Third..."}), 10000);

        for (quint32 shown : desktop.windowsOf(program.pid()))
            QVERIFY(desktop.requestClose(shown));
        QVERIFY2(program.waitForExit(60000), qPrintable(program.diagnosis()));
        QCOMPARE(program.exitCode(), 0);
    }

    void findZoomFullScreenAndDraggingATab()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QString block = QStringLiteral("/block");
        QVERIFY(desktop.writeStoredText(QStringLiteral("DefaultURL"), server().url(block).toString()));
        const QString words = QStringLiteral("/page?title=appleAppleAPPLEpie");
        E2E::Program program(desktop, {server().url(words).toString()});
        QVERIFY2(server().waitForRequest(words, 60000), qPrintable(program.output()));
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY(!app.isNull());
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"),
                                 named(QStringLiteral("appleAppleAPPLEpie...")))
                         .isNull());
        const quint32 windowId = desktop.windowsOf(program.pid()).first();
        const QRect window = desktop.frameGeometry(windowId);
        QVERIFY(desktop.click(window.center()));

        // Find: the count of matches, then Escape closes the bar.
        QVERIFY(desktop.key(QStringLiteral("ctrl+f")));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("text"), named(QStringLiteral("ページ内を検索"))).isNull());
        QVERIFY(desktop.type(QStringLiteral("apple")));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("label"), named(QStringLiteral("1 / 3 件"))).isNull());
        QVERIFY(desktop.key(QStringLiteral("F3")));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("label"), named(QStringLiteral("2 / 3 件"))).isNull());
        QVERIFY(desktop.key(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(!desktop.isShowing(desktop.find(app, QStringLiteral("text"),
                                                                 named(QStringLiteral("ページ内を検索")))),
                                 10000);

        // Zoom: the red block of 200 pixels, larger by a step, then back.
        QVERIFY(desktop.key(QStringLiteral("ctrl+t")));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Block..."))).isNull());
        QTRY_COMPARE_WITH_TIMEOUT(redWidth(desktop, window), 200, 10000);
        QVERIFY(desktop.click(window.center()));
        // Ctrl++ as a US keyboard types it.
        QVERIFY(desktop.key(QStringLiteral("ctrl+shift+equal")));
        QTRY_COMPARE_WITH_TIMEOUT(redWidth(desktop, window), 220, 10000);
        QVERIFY(!desktop.waitFor(app, QStringLiteral("label"), named(QStringLiteral("110%"))).isNull());
        QVERIFY(desktop.key(QStringLiteral("ctrl+0")));
        QTRY_COMPARE_WITH_TIMEOUT(redWidth(desktop, window), 200, 10000);

        // Full screen: the bars make way, and come back.
        const E2E::Accessible bar = desktop.waitFor(app, QStringLiteral("combo box"));
        QVERIFY(desktop.key(QStringLiteral("F11")));
        QTRY_VERIFY_WITH_TIMEOUT(!desktop.isShowing(bar), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(desktop.frameGeometry(windowId).size() != window.size(), 10000);
        // The page now starts at the screen's top left corner.
        QTRY_COMPARE_WITH_TIMEOUT(redWidth(desktop, QRect(0, 0, 300, 150)), 200, 10000);
        QVERIFY(desktop.key(QStringLiteral("F11")));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isShowing(desktop.waitFor(app, QStringLiteral("combo box"))), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.frameGeometry(windowId), window, 10000);

        // A tab dragged to the end of the strip.
        QCOMPARE(tabCaptions(desktop, app), (QStringList{"appleAppleAPPLEpie...", "Block..."}));
        const QRect firstTab = desktop.extents(desktop.find(app, QStringLiteral("page tab"),
                                                            named(QStringLiteral("appleAppleAPPLEpie..."))));
        const QRect lastTab = desktop.extents(desktop.find(app, QStringLiteral("page tab"),
                                                           named(QStringLiteral("Block..."))));
        QVERIFY(desktop.xdotool({"mousemove", QString::number(firstTab.center().x()),
                                 QString::number(firstTab.center().y()), "mousedown", "1"}));
        for (int x = firstTab.center().x(); x <= lastTab.right() + 20; x += 20) {
            QVERIFY(desktop.xdotool({"mousemove", QString::number(x), QString::number(firstTab.center().y())}));
            QTest::qWait(20);
        }
        QVERIFY(desktop.xdotool({"mouseup", "1"}));
        QTRY_COMPARE_WITH_TIMEOUT(tabCaptions(desktop, app),
                                  (QStringList{"Block...", "appleAppleAPPLEpie..."}), 10000);

        for (quint32 shown : desktop.windowsOf(program.pid()))
            QVERIFY(desktop.requestClose(shown));
        QVERIFY2(program.waitForExit(60000), qPrintable(program.diagnosis()));
        QCOMPARE(program.exitCode(), 0);
    }

    // A page's full screen is its tab's: the page asks with a click, the window says that
    // Escape ends it, and closing the tab with its key gives the bars back.
    void aPagesFullScreenEndsWithItsTab()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QString full = QStringLiteral("/fullscreen");
        QVERIFY(desktop.writeStoredText(QStringLiteral("DefaultURL"), server().url(full).toString()));
        const QString stay = QStringLiteral("/page?title=Stay");
        E2E::Program program(desktop, {server().url(stay).toString()});
        QVERIFY2(server().waitForRequest(stay, 60000), qPrintable(program.output()));
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY(!app.isNull());
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Stay..."))).isNull());
        const quint32 windowId = desktop.windowsOf(program.pid()).first();
        const QRect window = desktop.frameGeometry(windowId);
        QVERIFY(desktop.click(window.center()));
        QVERIFY(desktop.key(QStringLiteral("ctrl+t")));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Fullscreen..."))).isNull());
        const E2E::Accessible bar = desktop.waitFor(app, QStringLiteral("combo box"));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.name(bar), server().url(full).toString(), 20000);

        // The page's button lies at its top left.
        QVERIFY(desktop.click(window.topLeft() + QPoint(100, 150)));
        QTRY_VERIFY_WITH_TIMEOUT(!desktop.isShowing(bar), 10000);
        QVERIFY(!desktop.waitFor(app, QStringLiteral("label"), named(QStringLiteral("Esc で全画面表示を終了"))).isNull());

        QVERIFY(desktop.key(QStringLiteral("ctrl+w")));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isShowing(desktop.waitFor(app, QStringLiteral("combo box"))), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.frameGeometry(windowId), window, 10000);
        QCOMPARE(tabCaptions(desktop, app), QStringList{QStringLiteral("Stay...")});
        // And the window's own full screen still comes and goes.
        QVERIFY(desktop.key(QStringLiteral("F11")));
        QTRY_VERIFY_WITH_TIMEOUT(!desktop.isShowing(desktop.waitFor(app, QStringLiteral("combo box"))), 10000);
        QVERIFY(desktop.key(QStringLiteral("F11")));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isShowing(desktop.waitFor(app, QStringLiteral("combo box"))), 10000);

        for (quint32 shown : desktop.windowsOf(program.pid()))
            QVERIFY(desktop.requestClose(shown));
        QVERIFY2(program.waitForExit(60000), qPrintable(program.diagnosis()));
        QCOMPARE(program.exitCode(), 0);
    }
};

MISTPANE_TEST_MAIN(EndToEndKeysTest)
#include "tst_e2e_keys.moc"
