// See-through where the desktop cannot show it: on an X display without a compositing
// manager the real program says so in its status bar and works opaque; a compositor that
// starts later shows the level at once, as the screen's pixels tell. And in a Wayland
// session with XWayland (weston, headless) the program runs through XWayland.
#include "platform/WindowSystem.h"
#include "tests/TestSupport.h"
#include "tests/e2e/Desktop.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace TestSupport;

namespace {

// Looked for as part of the status bar's description, so other text beside it does no harm.
const QString CannotShow = QStringLiteral("透過表示にはコンポジット対応のデスクトップが必要です");

// One screen pixel, in screen coordinates. A failed grab gives 0, which is neither opaque red nor
// a red blend, so the polled checks below go on waiting instead of passing on it.
QRgb pixelAt(const E2E::Desktop &desktop, const QPoint &point)
{
    const QImage image = desktop.grab(QRect(point, QSize(1, 1)));
    return image.isNull() ? 0 : image.pixel(0, 0);
}

} // namespace

// The choice of platform is checked as a plain function of environment variables; the other two
// tests start real programs and judge them by screen pixels, requests and output.
class EndToEndCompositingTest : public QObject
{
    Q_OBJECT

private slots:
    // An empty platform means that nothing is forced. Of these rows only the one with both
    // displays set and no QT_QPA_PLATFORM expects "xcb".
    void thePlatformAStartAsksFor_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("platform");
        QTest::newRow("X11") << QStringList{"DISPLAY=:0"} << QString();
        QTest::newRow("Wayland with XWayland") << QStringList{"DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0"} << "xcb";
        QTest::newRow("Wayland without XWayland") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << QString();
        QTest::newRow("the user's choice") << QStringList{"DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0", "QT_QPA_PLATFORM=wayland"}
                                           << QString();
    }

    void thePlatformAStartAsksFor()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, platform);
        // Starts empty, so the variables of the session running the tests cannot change a row's
        // result.
        QProcessEnvironment variables;
        // Split at the first equals sign: "DISPLAY=:0" becomes DISPLAY and ":0", and a value
        // holding further equals signs would stay whole.
        for (const QString &pair : std::as_const(environment))
            variables.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        QCOMPARE(WindowSystem::platformToUse(variables), platform);
    }

    void withoutACompositorItSaysSoAndOneStartedLaterShowsTheLevel()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        // The most see-through level, stored by an earlier run.
        QFile store(desktop.storePath());
        // The folder comes first, as opening a file for writing does not create it.
        QVERIFY(QDir().mkpath(QFileInfo(store).absolutePath()) && store.open(QIODevice::WriteOnly));
        store.write(QJsonDocument(QJsonObject{{QStringLiteral("Software/Tessaloft/Mistpane/SukeLevel"), 2}}).toJson());
        // Closed before the program starts, so that it finds the whole text on disk and not a part
        // still in the buffer.
        store.close();
        E2E::Program program(desktop, {server().url(QStringLiteral("/block")).toString()});
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY2(!app.isNull(), qPrintable(program.output()));
        const E2E::Accessible status = desktop.waitFor(app, QStringLiteral("status bar"));
        QTRY_VERIFY2_WITH_TIMEOUT(desktop.describe(status).contains(CannotShow), qPrintable(desktop.describe(status)), 20000);

        // Opaque meanwhile: the page's red block as the page draws it.
        const E2E::Accessible view = desktop.waitFor(app, QStringLiteral("layered pane"));
        // The same point is read before and after the compositor starts, so the window must not
        // move in between.
        const QPoint inBlock = desktop.extents(view).topLeft() + QPoint(60, 40);
        // Exact equality is the proof of opacity: a blend with a desktop that is not itself pure
        // red would change the value.
        QTRY_COMPARE_WITH_TIMEOUT(pixelAt(desktop, inBlock), qRgb(255, 0, 0), 20000);
        // The notice stays once the page is in (the page's own status texts do not end it).
        QVERIFY2(desktop.describe(status).contains(CannotShow), qPrintable(desktop.describe(status)));

        // A compositor starts: the desktop shows through the block, with no restart.
        QProcess compositor;
        // With the desktop's own environment, picom manages the display the program is on. Should
        // a check fail early, the destructor of the process object kills it.
        compositor.setProcessEnvironment(desktop.environment());
        compositor.start(QStringLiteral("picom"), {QStringLiteral("--backend"), QStringLiteral("xrender")});
        QVERIFY2(compositor.waitForStarted(), qPrintable(compositor.errorString()));
        // Still clearly red, but no longer pure. Half-strength red over black gives about (128, 0,
        // 0) and passes; a black pixel, as from a failed grab, fails the lower limit of 64. Over
        // white it would be about (255, 127, 127), which passes here but not the limit of 200
        // below.
        const auto blended = [&] {
            const QRgb pixel = pixelAt(desktop, inBlock);
            return pixel != qRgb(255, 0, 0) && qRed(pixel) > 64 && qRed(pixel) > qGreen(pixel) + 32;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(blended(), qPrintable(QString::number(pixelAt(desktop, inBlock), 16)), 20000);
        // 128 of 255: about half of the red is left.
        QVERIFY2(qRed(pixelAt(desktop, inBlock)) < 200, qPrintable(QString::number(pixelAt(desktop, inBlock), 16)));

        // The compositor keeps running until the program has ended, so the close is tested with
        // see-through in effect.
        for (quint32 window : desktop.windowsOf(program.pid()))
            QVERIFY(desktop.requestClose(window));
        QVERIFY2(program.waitForExit(60000), qPrintable(program.diagnosis()));
        QCOMPARE(program.exitCode(), 0);
        compositor.terminate();
        QVERIFY(compositor.waitForFinished(10000));
    }

    void aWaylandSessionWithXWaylandRunsThroughIt()
    {
        // weston without a screen, with XWayland, in a runtime folder of its own.
        QTemporaryDir runtime;
        // The XDG rules want the runtime folder open to its owner alone.
        QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString log = runtime.filePath(QStringLiteral("weston.log"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        // Without these two, weston cannot turn to the session the tests run in; both are set
        // again below, for the program, to weston's own displays.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QProcess weston;
        weston.setProcessEnvironment(environment);
        weston.start(QStringLiteral("weston"), {QStringLiteral("--backend=headless-backend.so"),
                                                 QStringLiteral("--xwayland"), QStringLiteral("--socket=mistpane-test"),
                                                 QStringLiteral("--log=") + log});
        QVERIFY2(weston.waitForStarted(), qPrintable(weston.errorString()));
        // Runs on every return, including one from a failed check. The program's guard is made
        // later and so runs earlier: the program is gone before its display server.
        const auto guard = qScopeGuard([&] {
            weston.terminate();
            if (!weston.waitForFinished(10000))
                weston.kill();
        });
        QString display;
        // The log is opened afresh at each try, as it may not exist yet or may lack the line. From
        // "xserver listening on display :1" the capture takes ":1"; until a match, display stays
        // empty.
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            QFile file(log);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("xserver listening on display (:\\d+)"))
                                                          .match(QString::fromUtf8(file.readAll()));
            display = match.captured(1);
            return match.hasMatch();
        }(), 20000);

        QTemporaryDir home;
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("mistpane-test"));
        environment.insert(QStringLiteral("DISPLAY"), display);
        // A platform set by whoever runs the tests would count as the user's choice and keep
        // XWayland from being picked.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // Settings, data and cache go into a temporary home, away from the real user's.
        environment.insert(QStringLiteral("HOME"), home.path());
        for (const char *folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.insert(QLatin1String(folder), home.filePath(QLatin1String(folder)));
        QProcess program;
        program.setProcessEnvironment(environment);
        // Merged, so the line looked for below is found whichever stream it was written to.
        program.setProcessChannelMode(QProcess::MergedChannels);
        const QString page = QStringLiteral("/page?title=Wayland");
        program.start(QStringLiteral(MISTPANE_BINARY), {server().url(page).toString()});
        QVERIFY(program.waitForStarted());
        const auto stop = qScopeGuard([&] {
            if (program.state() != QProcess::NotRunning) {
                program.kill();
                program.waitForFinished();
            }
        });
        // It says how it runs, and its first page comes: the window is up, through XWayland.
        QTRY_VERIFY2_WITH_TIMEOUT(server().requestCount(page) > 0, qPrintable(QString::fromLocal8Bit(program.peek(65536))), 60000);
        // The wait above only peeked, so the output from the start on is still there to read.
        const QString output = QString::fromLocal8Bit(program.readAll());
        QVERIFY2(output.contains(QStringLiteral("running through XWayland (xcb)")), qPrintable(output));
        // Unhandled, SIGTERM would end the process as a crash exit; a normal exit with code 0
        // shows that the program catches it and shuts down in order.
        QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

MISTPANE_TEST_MAIN(EndToEndCompositingTest)
#include "tst_e2e_compositing.moc"
