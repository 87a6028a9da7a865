// Mistpane against the bare engine program, side by side: start-up to the first page,
// memory of the process tree, new tabs and pop-up cycles, each program run in turn on a
// private X display with pages from 127.0.0.1. Prints a table of medians.
//   compare_bare --mistpane build-release/mistpane --bare build-release/bench/bare/bare_engine
#include "BenchHome.h"
#include "Figures.h"
#include "Sessions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <cstdio>
#include <unistd.h>

// Reads the command line into SessionOptions, builds the list of programs, then hands each program
// to one shared Sessions object run by run. The sessions add their figures to a Samples set kept
// under the program's name, and the tables are printed from those sets once the last run is
// through. The exit status tells how far it got: 2 when a program or the session setup is not
// usable, 1 when a session failed, 0 when the tables were printed, whether or not the goals were
// met.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The program also serves as its own helper for writing a settings store, which is why its
    // path goes into options.self. This mode is taken before the parser is set up, because the
    // parser does not know --write-store and process() would end the program with an error.
    // QStringList::value() gives an empty string past the end, so a call without arguments falls
    // through to the normal path.
    if (arguments.value(1) == QLatin1String("--write-store")) {
        // The arguments are taken by position: 3 is the kind, 4 the page address, 5 the window
        // size. A kind other than "populated" counts as Fresh.
        const auto kind = arguments.value(3) == QLatin1String("populated")
                ? BenchHome::Kind::Populated
                : BenchHome::Kind::Fresh;
        // "1024x768" splits into "1024" and "768". A part that is missing or not a number becomes
        // 0.
        const QStringList size = arguments.value(5).split(QLatin1Char('x'));
        return BenchHome::writeStore(kind, arguments.value(4), QSize(size.value(0).toInt(), size.value(1).toInt()))
                ? 0
                : 1;
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Mistpane against the bare engine program."));
    parser.addHelpOption();
    const QCommandLineOption mistpane(QStringLiteral("mistpane"), QStringLiteral("The browser."),
                                      QStringLiteral("path"));
    const QCommandLineOption bare(QStringLiteral("bare"), QStringLiteral("The bare engine program."),
                                  QStringLiteral("path"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Runs of each program (5)."),
                                  QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption tabs(QStringLiteral("tabs"), QStringLiteral("New tabs per run (20)."),
                                  QStringLiteral("n"), QStringLiteral("20"));
    const QCommandLineOption cycles(QStringLiteral("cycles"),
                                    QStringLiteral("Pop-up cycles per run (300); 0 leaves them out."),
                                    QStringLiteral("n"), QStringLiteral("300"));
    const QCommandLineOption only(QStringLiteral("only"),
                                  QStringLiteral("Run only this program: mistpane or bare."),
                                  QStringLiteral("name"));
    const QCommandLineOption tabStrip(QStringLiteral("tab-strip"),
                                      QStringLiteral("A point on Mistpane's tab strip (20,64)."),
                                      QStringLiteral("x,y"), QStringLiteral("20,64"));
    const QCommandLineOption parts(QStringLiteral("sessions"),
                                   QStringLiteral("Which sessions to run (fresh,populated,popups,manytabs,freshtabs,restore)."),
                                   QStringLiteral("list"), QStringLiteral("fresh,populated,popups,manytabs,freshtabs,restore"));
    const QCommandLineOption manyTabs(QStringLiteral("many-tabs"),
                                      QStringLiteral("Tabs of the many-tabs and restored sessions (50)."),
                                      QStringLiteral("n"), QStringLiteral("50"));
    const QCommandLineOption windowSize(QStringLiteral("window-size"),
                                        QStringLiteral("Both programs' window size (1024x768)."),
                                        QStringLiteral("WxH"), QStringLiteral("1024x768"));
    const QCommandLineOption idle(QStringLiteral("idle"),
                                  QStringLiteral("Seconds the many tabs are left alone (40)."),
                                  QStringLiteral("s"), QStringLiteral("40"));
    const QCommandLineOption wrap(QStringLiteral("wrap"),
                                  QStringLiteral("Run the programs under this command, e.g. a profiler."),
                                  QStringLiteral("command"));
    const QCommandLineOption smaps(QStringLiteral("smaps"),
                                   QStringLiteral("Save the main process's smaps at each pop-up figure here."),
                                   QStringLiteral("folder"));
    const QCommandLineOption trimProbe(QStringLiteral("trim-probe"),
                                       QStringLiteral("After the pop-up cycles, have each main process give its free heap back (needs gdb) and measure again."));
    const QCommandLineOption logs(QStringLiteral("logs"), QStringLiteral("Folder for the programs' output."),
                                  QStringLiteral("folder"), QDir::tempPath());
    const QCommandLineOption verbose(QStringLiteral("verbose"), QStringLiteral("Print every run's figures."));
    parser.addOptions({mistpane, bare, runs, tabs, cycles, only, tabStrip, parts, wrap, smaps, trimProbe,
                       logs, verbose, manyTabs, idle, windowSize});
    // Ends the program itself for --help and for unknown options, so the code below sees only
    // options declared above.
    parser.process(app);

    SessionOptions options;
    // toInt() gives 0 for text that is not a number, and qMax lifts negative numbers to the lower
    // bound. So "--tabs abc" means no new tabs, not the default of 20.
    options.tabs = qMax(parser.value(tabs).toInt(), 0);
    options.cycles = qMax(parser.value(cycles).toInt(), 0);
    // At least two tabs, since the many-tabs session selects again a tab that was left alone,
    // which needs another one in front.
    options.manyTabs = qMax(parser.value(manyTabs).toInt(), 2);
    // Given in seconds, kept in milliseconds: the default 40 becomes 40000.
    options.idleMs = qMax(parser.value(idle).toInt(), 0) * 1000;
    const QStringList size = parser.value(windowSize).split(QLatin1Char('x'));
    options.windowSize = QSize(size.value(0).toInt(), size.value(1).toInt());
    const QStringList point = parser.value(tabStrip).split(QLatin1Char(','));
    options.tabStrip = QPoint(point.value(0).toInt(), point.value(1).toInt());
    options.logFolder = parser.value(logs);
    options.self = QCoreApplication::applicationFilePath();
    options.verbose = parser.isSet(verbose);
    // Split into program and arguments as a command line is, with quoted parts kept together.
    // Without --wrap the list is empty.
    options.wrapper = QProcess::splitCommand(parser.value(wrap));
    options.smapsFolder = parser.value(smaps);
    options.trimProbe = parser.isSet(trimProbe);
    // The smaps folder is optional and is created only when one was named; the log folder has a
    // default, so it is created in either case.
    if (!options.smapsFolder.isEmpty())
        QDir().mkpath(options.smapsFolder);
    QDir().mkpath(options.logFolder);
    // Names are matched whole and with their case, and spaces are not trimmed: "fresh, popups"
    // asks for "fresh" and " popups", and the second matches no session.
    const QStringList wanted = parser.value(parts).split(QLatin1Char(','));

    QList<Program> programs;
    // Each test excludes the other program's name, so an empty --only, or a name that is neither
    // of the two, runs both. The names given here are also the keys of the samples and of the
    // tables below.
    if (parser.value(only) != QLatin1String("bare"))
        programs.append({QStringLiteral("mistpane"), parser.value(mistpane), true});
    if (parser.value(only) != QLatin1String("mistpane"))
        programs.append({QStringLiteral("bare"), parser.value(bare), false});
    // Checked before anything is started, so a wrong path is reported at once and not in the
    // middle of a long measurement. An option left out gives an empty path, which fails here too;
    // with --only the program left out needs no path.
    for (const Program &program : programs) {
        if (!QFileInfo(program.path).isExecutable()) {
            std::fprintf(stderr, "compare_bare: no program at --%s %s\n", qPrintable(program.name),
                         qPrintable(program.path));
            return 2;
        }
    }
    // Chromium's sandbox does not run as root; both programs then run without it.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    // One object serves the whole measurement, so its page server and display are shared by both
    // programs and the runs differ only in the program measured.
    Sessions sessions(options);
    QString error;
    if (!sessions.start(&error)) {
        std::fprintf(stderr, "compare_bare: %s\n", qPrintable(error));
        return 2;
    }
    // Filled through operator[] below, which creates a program's set on its first run and finds
    // the same one again later, so the figures of successive runs gather in one place.
    QMap<QString, Figures::Samples> samples;
    // At least one run, so that a 0 or an unreadable number still measures something.
    const int runCount = qMax(parser.value(runs).toInt(), 1);
    for (int run = 0; run < runCount; ++run) {
        // Interleaved, and each program first in every other run.
        QList<Program> order = programs;
        // Only the copy is reversed, so the order depends on the run number alone. With the
        // default five runs, runs 0, 2 and 4 start with mistpane and runs 1 and 3 with bare, which
        // keeps a slow drift of the machine from falling on one program. With --only there is
        // nothing to swap.
        if (run % 2)
            std::reverse(order.begin(), order.end());
        for (const Program &program : order) {
            // Progress and errors go to stderr, apart from the verdict on stdout. The run is shown
            // counted from 1, while the sessions get it counted from 0.
            std::fprintf(stderr, "run %d of %d: %s\n", run + 1, runCount, qPrintable(program.name));
            Figures::Samples &mine = samples[program.name];
            // Each line reads "not wanted, or done": a session left out counts as done, and &&
            // stops at the first one that fails, so the later sessions of that program are not
            // started. The order is fixed here; the order of names in --sessions has no effect.
            // Pop-ups are also left out when the cycles are 0.
            const bool done =
                    (!wanted.contains(QLatin1String("fresh"))
                     || sessions.tabs(program, run, BenchHome::Kind::Fresh, mine))
                    && (!wanted.contains(QLatin1String("populated"))
                        || sessions.tabs(program, run, BenchHome::Kind::Populated, mine))
                    && (!wanted.contains(QLatin1String("popups")) || options.cycles == 0
                        || sessions.popups(program, run, mine))
                    && (!wanted.contains(QLatin1String("manytabs")) || sessions.manyTabs(program, run, mine))
                    && (!wanted.contains(QLatin1String("freshtabs")) || sessions.freshTabs(program, run, mine))
                    && (!wanted.contains(QLatin1String("restore")) || sessions.restoredStart(program, run, mine));
            // One failure ends the whole measurement without tables, since medians over unequal
            // numbers of runs would not compare like with like.
            if (!done) {
                std::fprintf(stderr, "compare_bare: %s failed in run %d; see %s/%s.log\n",
                             qPrintable(program.name), run + 1, qPrintable(options.logFolder),
                             qPrintable(program.name));
                return 1;
            }
        }
    }
    // value() gives an empty set for a program that --only left out, without adding it to the map.
    bool met = Figures::printTable(samples.value(QStringLiteral("mistpane")),
                                   samples.value(QStringLiteral("bare")), runCount);
    // The call stands before "&& met" on purpose: the other way round, a missed goal in the first
    // table would keep the second from being printed.
    met = Figures::printOwnTable(samples.value(QStringLiteral("mistpane")), runCount) && met;
    std::printf("\n%s\n", met ? "Every goal is met." : "Some goal is missed.");
    return 0;
}
