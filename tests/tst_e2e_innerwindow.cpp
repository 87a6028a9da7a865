// The real program under a window manager (openbox) with real X input: the inner layer
// window goes and comes back with the minimised main window, stays directly below it when
// another program's window was in front (also when the program was too busy to see the
// focus go and come back), covers the window's current bounds when a tint
// is chosen after a resize, and a window closed maximised comes back maximised over its
// normal bounds.
#include "tests/TestSupport.h"
#include "tests/e2e/Desktop.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <csignal>

using namespace TestSupport;
using E2E::named;

namespace {

// The trailing slash matters: value names are appended directly, and the result is one flat JSON
// key, not a path through nested objects.
const QString Settings = QStringLiteral("Software/Tessaloft/Mistpane/");

// Replaces the whole store, since WriteOnly truncates the file: values not passed are gone. The
// tests call it before they start the program. The local QFile closes on return, which flushes the
// text to disk.
bool writeStore(const E2E::Desktop &desktop, const QJsonObject &values)
{
    // QFile::open does not create missing directories; mkpath also succeeds when the path already
    // exists.
    QDir().mkpath(QFileInfo(desktop.storePath()).absolutePath());
    QFile file(desktop.storePath());
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(values).toJson()) > 0;
}

// A file that cannot be opened, broken JSON and a top level that is no object all give an empty
// object. Numbers looked up in it then read as 0, so a comparison with real bounds fails.
QJsonObject readStore(const E2E::Desktop &desktop)
{
    QFile file(desktop.storePath());
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                          : QJsonObject();
}

// Directly below: nothing of another program between the two.
bool rightBelow(const E2E::Desktop &desktop, quint32 lower, quint32 upper)
{
    // One snapshot serves both positions, as the order can change between two queries. The list is
    // read from bottom to top.
    const QList<quint32> order = desktop.stackingOrder();
    const qsizetype at = order.indexOf(upper);
    // The first test covers both -1 (upper is not listed) and 0 (nothing lies beneath it) before
    // at - 1 is used. With the order 7, 12, 30, window 12 is right below 30, but 7 is not, because
    // 12 lies between.
    return at > 0 && order.at(at - 1) == lower;
}

QString describeStacking(const E2E::Desktop &desktop)
{
    QStringList windows;
    for (quint32 window : desktop.stackingOrder())
        windows.append(QString::number(window));
    return windows.join(QLatin1Char(' '));
}

} // namespace

// The tests drive the program from outside: they find its windows by process id and role, send
// input through the desktop and poll what X reports, because the window manager and the program
// react in their own time. In each slot the Desktop is declared before the Program, so the program
// is destroyed first, also when a failed check returns early.
class EndToEndInnerWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void theLayerGoesWithTheWindowAndStaysRightBelowIt()
    {
        E2E::Desktop desktop(E2E::Desktop::WindowManager::Openbox);
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        // With the inner type stored beforehand, the layer is expected from the start, without a
        // trip through the menu. The position fixes where the browser overlaps the other program's
        // window later.
        QVERIFY(writeStore(desktop, {{Settings + QStringLiteral("InnerType"), 2},
                                     {Settings + QStringLiteral("WindowLeft"), 200},
                                     {Settings + QStringLiteral("WindowTop"), 150}}));
        E2E::Program program(desktop, {server().url(QStringLiteral("/page?title=Layer")).toString()});
        const quint32 main = desktop.windowWithRole(program.pid(), QStringLiteral("browser"));
        const quint32 layer = desktop.windowWithRole(program.pid(), QStringLiteral("inner-layer"));
        QVERIFY2(main && layer, qPrintable(program.output()));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.frameGeometry(layer), desktop.frameGeometry(main), 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(rightBelow(desktop, layer, main), qPrintable(describeStacking(desktop)), 20000);

        // Another program's window in front, then the browser clicked again.
        QProcess other;
        // Has to precede start(), since a process keeps the environment it was launched with.
        other.setProcessEnvironment(desktop.environment());
        // 300x200 at 150,100 begins 50 pixels left of and above the browser's stored 200,150, so
        // the two overlap while a strip of this window stays uncovered at its top left.
        other.start(QStringLiteral("xmessage"), {QStringLiteral("-geometry"), QStringLiteral("300x200+150+100"),
                                                 QStringLiteral("another program")});
        QVERIFY(other.waitForStarted());
        // xmessage does not name its process on its window: found by its class.
        QList<quint32> otherWindows;
        // The lambda is called inside the macro's expression, so each retry searches again. It
        // leaves the ids in otherWindows for the steps below; clearing first keeps an earlier
        // try's ids out.
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    QString found;
                    desktop.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--class"), QStringLiteral("Xmessage")},
                                    &found);
                    otherWindows.clear();
                    for (const QString &line : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                        otherWindows.append(line.trimmed().toUInt());
                    return !otherWindows.isEmpty();
                }(),
                20000);
        QVERIFY(desktop.click(desktop.frameGeometry(otherWindows.first()).center()));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.stackingOrder().indexOf(otherWindows.first())
                                         > desktop.stackingOrder().indexOf(main),
                                 20000);
        const QRect browser = desktop.frameGeometry(main);
        // The point must lie outside the other window, which is in front now and would take the
        // click itself.
        QVERIFY(desktop.click(QPoint(browser.right() - 40, browser.bottom() - 8))); // its status bar
        QTRY_VERIFY2_WITH_TIMEOUT(desktop.stackingOrder().indexOf(main)
                                          > desktop.stackingOrder().indexOf(otherWindows.first()),
                                  qPrintable(describeStacking(desktop)), 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(rightBelow(desktop, layer, main), qPrintable(describeStacking(desktop)), 20000);

        // The same while the program is too busy to see the focus leave before it comes
        // back: both focus changes reach it in one batch, which is no activation change.
        const QRect otherFrame = desktop.frameGeometry(otherWindows.first());
        // For a frame at 150,100 this is 170,120, outside a browser that starts at 200,150. The
        // check below is needed because the window manager may have placed either window
        // elsewhere.
        const QPoint otherOnly = otherFrame.topLeft() + QPoint(20, 20);
        QVERIFY2(!browser.contains(otherOnly), "the other window's corner lies under the browser");
        // Each click has been acted on once the window manager names its window active.
        const auto active = [&desktop] {
            // 0 stands for a failed call or unreadable output. It matches no window looked up
            // here, so the polling goes on.
            QString output;
            return desktop.xdotool({QStringLiteral("getactivewindow")}, &output) ? output.trimmed().toUInt() : 0u;
        };
        // Stopped, the program handles no events, while the X server and the window manager carry
        // on and its events queue up.
        QVERIFY(::kill(pid_t(program.pid()), SIGSTOP) == 0);
        // A failed check returns from the slot at once; the guard then wakes the program before
        // its destructor runs. After a normal resume the second SIGCONT does nothing.
        const auto resume = qScopeGuard([&program] { ::kill(pid_t(program.pid()), SIGCONT); });
        QVERIFY(desktop.click(otherOnly));
        QTRY_COMPARE_WITH_TIMEOUT(active(), otherWindows.first(), 20000);
        QVERIFY(desktop.click(QPoint(browser.right() - 40, browser.bottom() - 8)));
        QTRY_COMPARE_WITH_TIMEOUT(active(), main, 20000);
        // Resumed here and not left to the guard, which runs at the end of the slot: the checks
        // that follow need the program running.
        QVERIFY(::kill(pid_t(program.pid()), SIGCONT) == 0);
        QTRY_VERIFY2_WITH_TIMEOUT(desktop.stackingOrder().indexOf(main)
                                          > desktop.stackingOrder().indexOf(otherWindows.first()),
                                  qPrintable(describeStacking(desktop)), 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(rightBelow(desktop, layer, main), qPrintable(describeStacking(desktop)), 20000);
        other.kill();
        other.waitForFinished();

        // Minimised, the layer goes too (no tinted block on the desktop); restored, it is back.
        QVERIFY(desktop.xdotool({QStringLiteral("windowminimize"), QString::number(main)}));
        QTRY_VERIFY_WITH_TIMEOUT(!desktop.isMapped(main), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!desktop.isMapped(layer), 20000);
        QVERIFY(desktop.xdotool({QStringLiteral("windowactivate"), QString::number(main)}));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isMapped(main), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isMapped(layer), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.frameGeometry(layer), desktop.frameGeometry(main), 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(rightBelow(desktop, layer, main), qPrintable(describeStacking(desktop)), 20000);
    }

    // No store is written, so the layer is not looked up until the menu has chosen a tint; before
    // that just the main window is required.
    void aTintChosenAfterAResizeCoversTheWholeWindow()
    {
        E2E::Desktop desktop(E2E::Desktop::WindowManager::Openbox);
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QString start = QStringLiteral("/page?title=Resized");
        E2E::Program program(desktop, {server().url(start).toString()});
        const quint32 main = desktop.windowWithRole(program.pid(), QStringLiteral("browser"));
        QVERIFY2(main, qPrintable(program.output()));
        QVERIFY(server().waitForRequest(start, 60000));
        QVERIFY(desktop.xdotool({QStringLiteral("windowsize"), QString::number(main),
                                 QStringLiteral("700"), QStringLiteral("500")}));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.frameGeometry(main).size(), QSize(700, 500), 20000);

        // 水色 from the settings menu: F1 drops it, the second entry's submenu, its second entry.
        const QRect browser = desktop.frameGeometry(main);
        QVERIFY(desktop.click(browser.center()));
        // Once the menu is up it has the keyboard, and the program takes the keys in turn.
        const qsizetype shown = desktop.windowsOf(program.pid()).size();
        QVERIFY(desktop.key(QStringLiteral("F1")));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.windowsOf(program.pid()).size() > shown, 20000);
        // The first Down selects the first entry and the second Down the second; Right opens its
        // submenu on the first entry, Down moves to the second and Return chooses it.
        for (const char *key : {"Down", "Down", "Right", "Down", "Return"})
            QVERIFY(desktop.key(QLatin1String(key)));
        const quint32 layer = desktop.windowWithRole(program.pid(), QStringLiteral("inner-layer"));
        QVERIFY(layer);
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isMapped(layer), 20000);
        // Compared once, without retries: a layer that appears at its old size and is corrected
        // later can fail here.
        QCOMPARE(desktop.frameGeometry(layer), desktop.frameGeometry(main));
    }

    // Two runs share one desktop and so one store: the first maximises and closes, the second
    // starts from what the first saved. The Program lives inside the loop body, so the first is
    // gone before the second starts.
    void aWindowClosedMaximisedComesBackMaximisedOverItsNormalBounds()
    {
        E2E::Desktop desktop(E2E::Desktop::WindowManager::Openbox);
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        QVERIFY(writeStore(desktop, {{Settings + QStringLiteral("WindowLeft"), 100},
                                     {Settings + QStringLiteral("WindowTop"), 80},
                                     {Settings + QStringLiteral("WindowWidth"), 640},
                                     {Settings + QStringLiteral("WindowHeight"), 480}}));
        const QRect normal(100, 80, 640, 480);
        // Set in the first run and compared in the second, so it has to outlive the loop body.
        QSize screen;
        for (int run = 0; run < 2; ++run) {
            E2E::Program program(desktop, {server().url(QStringLiteral("/page?title=Max")).toString()});
            const E2E::Accessible app = desktop.application(program.pid());
            QVERIFY2(!app.isNull(), qPrintable(program.output()));
            const quint32 main = desktop.windowWithRole(program.pid(), QStringLiteral("browser"));
            QVERIFY(main);
            if (run == 0) {
                QTRY_COMPARE_WITH_TIMEOUT(desktop.frameGeometry(main), normal, 20000);
                const E2E::Accessible maximize = desktop.waitFor(app, QStringLiteral("push button"),
                        named(QStringLiteral("最大化")));
                QVERIFY2(!maximize.isNull(), qPrintable(desktop.describe(app, 4)));
                QVERIFY(desktop.click(desktop.extents(maximize).center()));
                // The normal width of 640 cannot pass this threshold, so the size read next is not
                // the one from before the click.
                QTRY_VERIFY_WITH_TIMEOUT(desktop.frameGeometry(main).width() > 1000, 20000);
                screen = desktop.frameGeometry(main).size();
                QVERIFY(desktop.requestClose(main));
                // The store is read after the exit, so that values saved while closing are in it.
                QVERIFY2(program.waitForExit(60000), qPrintable(program.diagnosis()));
                const QJsonObject store = readStore(desktop);
                // The value must be the number 1: a JSON true is another type and would not
                // compare equal.
                QCOMPARE(store.value(Settings + QStringLiteral("WindowMaximized")), QJsonValue(1));
                // These must still be 100, 80, 640, 480 and not the maximised frame; a missing key
                // would read as 0 and fail.
                QCOMPARE(QRect(store.value(Settings + QStringLiteral("WindowLeft")).toInt(),
                               store.value(Settings + QStringLiteral("WindowTop")).toInt(),
                               store.value(Settings + QStringLiteral("WindowWidth")).toInt(),
                               store.value(Settings + QStringLiteral("WindowHeight")).toInt()),
                         normal);
            } else {
                // Maximised again, and "元に戻す" gives the normal bounds back.
                QTRY_COMPARE_WITH_TIMEOUT(desktop.frameGeometry(main).size(), screen, 20000);
                const E2E::Accessible restore = desktop.waitFor(app, QStringLiteral("push button"),
                        named(QStringLiteral("元に戻す")));
                QVERIFY(!restore.isNull());
                QVERIFY(desktop.click(desktop.extents(restore).center()));
                QTRY_COMPARE_WITH_TIMEOUT(desktop.frameGeometry(main), normal, 20000);
            }
        }
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file and not in
// a header.
MISTPANE_TEST_MAIN(EndToEndInnerWindowTest)
#include "tst_e2e_innerwindow.moc"
