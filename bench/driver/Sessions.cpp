/*
 * Runs the sessions of a browser benchmark: starts a program in a HOME folder of its own, drives
 * it with synthetic mouse and key input, and turns the page reports and memory readings into
 * samples. Reports from the local page server are queued with their arrival time on one shared
 * clock, so a duration is the difference between a report's time and the moment the program was
 * started or given its input. The wait functions take reports from that queue while an event loop
 * runs, which also keeps the server answering. Each session prepares a home, launches, waits for
 * the first load and only then measures; false means a step failed or timed out. The display has
 * to be started before a session.
 */
#include "Sessions.h"

#include "BrowserRun.h"

#include "browsing/SessionFile.h"
#include "platform/DataFolders.h"
#include "platform/UserFile.h"

#include <QDir>

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// A double, so that dividing the integer KiB figures keeps the fraction: 1536 KiB gives 1.5, not
// 1.
constexpr double MiB = 1024.0; // the figures of /proc are in KiB
// For the first load after a program is started, and for a second start to hand over its address
// and end. Loads in a program already running get LoadTimeoutMs.
constexpr int StartTimeoutMs = 60000;
constexpr int LoadTimeoutMs = 30000;
constexpr int SettleMs = 2000;  // before memory is taken: the engine's helpers start late
// Compared with the change in the whole tree's PSS between two readings one second apart.
constexpr int SettledKiB = 1024; // memory is taken once it moves less than this in a second
constexpr int MenuMs = 250;     // a pop-up menu is shown within this time

QString number(int value)
{
    return QString::number(value);
}

// /proc files report no size: QFile::copy would copy nothing.
void saveSmaps(int pid, const QString &path)
{
    // The output is opened only after the input has opened, so a process that is already gone
    // leaves no empty file behind.
    QFile in(QStringLiteral("/proc/%1/smaps").arg(pid));
    QFile out(path);
    if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
        out.write(in.readAll());
}

// Each arg() fills the lowest-numbered place marker left, not the next one in the text. The note
// on page frames is therefore %6 and is given last, although it stands right after the second
// figure.
QString describe(const TreeMemory &memory)
{
    return QStringLiteral("tree PSS %1 MiB, pages once %2 MiB%6, RSS %3 MiB; main RSS %4 MiB; %5 processes")
            .arg(memory.pss / MiB, 0, 'f', 1).arg(memory.unique / MiB, 0, 'f', 1)
            .arg(memory.rss / MiB, 0, 'f', 1).arg(memory.mainRss / MiB, 0, 'f', 1)
            .arg(memory.processes)
            .arg(memory.uniqueExact ? QString() : QStringLiteral(" (PSS: the page frames are root's)"));
}

} // namespace

// The server keeps a reference to m_clock, not a copy, so starting the clock in the body is enough
// for its reports and the start times taken here to share one zero.
Sessions::Sessions(const SessionOptions &options) : m_options(options), m_server(m_clock)
{
    m_clock.start();
    // Made before any connection of waitForReport. Qt calls slots in the order they were
    // connected, so a report is already in the queue when the waiting loop is told to quit.
    connect(&m_server, &PageServer::reported, this,
            [this](const QString &path, const QUrlQuery &query, qint64 at) {
                m_reports.append({path, query, at});
            });
}

// Has to succeed before a session is run: launch() passes the display's name to the program, and
// all mouse and key input goes to that display.
bool Sessions::start(QString *error)
{
    return m_display.start(error);
}

// The callers format their text before this test, so a quiet run still builds the strings and only
// drops them here.
void Sessions::log(const QString &text) const
{
    if (m_options.verbose)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// Takes 3 seconds at least (SettleMs and one round) and gives up after ten rounds, returning the
// last reading even if the tree still moves. The number of processes must hold still as well, as a
// helper may come or go with little change in PSS. For example, 204800 then 205500 KiB differ by
// 700 and end the wait; 204800 then 206000 differ by 1200, and the second becomes the base of the
// next round.
TreeMemory Sessions::settledMemory(const BrowserRun &run)
{
    // The engine keeps allocating for a while after a load (its helpers, the first frames);
    // the figure is taken once the tree holds still.
    pause(SettleMs);
    TreeMemory before = run.memory();
    for (int round = 0; round < 10; ++round) {
        pause(1000);
        const TreeMemory now = run.memory();
        if (qAbs(now.pss - before.pss) < SettledKiB && now.processes == before.processes)
            return now;
        // Each round compares with the one just before it, not with the first, so slow drift below
        // the limit counts as settled.
        before = now;
    }
    return before;
}

// Waits in an event loop instead of sleeping, because the page server lives on this thread:
// requests are answered and reports queued during the pause. A caller may thus find reports
// waiting afterwards.
void Sessions::pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Takes the oldest report, waiting only when the queue is empty; one that is already queued is
// returned even when the program has ended or the time is up. Nothing is returned when the program
// stops running or the timeout passes.
std::optional<Sessions::Report> Sessions::waitForReport(const BrowserRun &run, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (m_reports.isEmpty()) {
        if (!run.running() || timer.elapsed() > timeoutMs)
            return std::nullopt;
        // Wakes after 5 ms at the latest, so that the end of the program is noticed without a
        // report. The report's own time was taken on arrival, so this polling does not add to the
        // measured durations. The connection goes with the loop at the end of each turn.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        connect(&m_server, &PageServer::reported, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return m_reports.takeFirst();
}

// Returns the first /loaded report whose query has the given value under key. Reports that do not
// match are taken off the queue and lost to later waits. On the way, the time of a matching /page
// report is kept in m_requestedAt, which callers read after a successful wait to split the request
// from the load.
std::optional<Sessions::Report> Sessions::waitForLoad(const BrowserRun &run, const QString &key,
                                                      const QString &value, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        // Only the time that is left is passed on, so reports passed over do not lengthen the
        // wait: after one at 12000 ms of 30000, the next wait lasts 18000 ms at most.
        const auto report = waitForReport(run, int(timeoutMs - timer.elapsed()));
        if (!report)
            return std::nullopt;
        if (report->query.queryItemValue(key) != value) {
            // Both values go into one arg() call, which replaces them in a single pass; a percent
            // sequence in the path or query is not taken for a place marker.
            log(QStringLiteral("  (report %1?%2 passed over)").arg(report->path, report->query.toString()));
            continue;
        }
        if (report->path == QLatin1String("/loaded"))
            return report;
        // If the page is asked for more than once before it loads, the latest request counts.
        if (report->path == QLatin1String("/page"))
            m_requestedAt = report->at;
        else
            log(QStringLiteral("  (report %1?%2 passed over)").arg(report->path, report->query.toString()));
    }
    return std::nullopt;
}

// Only builds the BrowserRun; the caller starts it, and so decides when the clock is read. The
// queue is emptied first, so that reports left by an earlier program are not taken for this one's.
std::unique_ptr<BrowserRun> Sessions::launch(const Program &program, const QStringList &arguments,
                                             const QString &home)
{
    m_reports.clear();
    // The bare program's window as large as the browser's: the same page area to show is
    // not the point, the same window to make and paint is.
    QStringList given = arguments;
    if (!program.isBrowser)
        given = QStringList{QStringLiteral("--size"), QStringLiteral("%1x%2").arg(m_options.windowSize.width())
                                                              .arg(m_options.windowSize.height())}
                + given;
    return std::make_unique<BrowserRun>(program.path, given,
                                        BenchHome::environment(home, m_display.name()),
                                        m_options.logFolder + QLatin1Char('/') + program.name
                                                + QStringLiteral(".log"),
                                        m_options.wrapper);
}

// Does everything for a new tab except the last key, so that the slow part, with its pause for the
// menu, stays outside the measured time. The order is prepareNewTab, giveNewTab, finishNewTab; for
// the bare program Ctrl stays down between the first and the last.
void Sessions::prepareNewTab(const Program &program)
{
    if (program.isBrowser) {
        // The tab strip's menu at the mouse, its first command chosen with the keys: "Up"
        // from no choice selects the last enabled command ("タブを閉じる" where there is
        // more than one tab), a second "Up" the first ("新しいタブ").
        m_display.run({QStringLiteral("mousemove"), number(m_options.tabStrip.x()),
                       number(m_options.tabStrip.y()), QStringLiteral("click"), QStringLiteral("3")});
        pause(MenuMs);
        m_display.run({QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Up")});
    } else {
        // Without a window manager a window takes the keyboard when it is clicked.
        m_display.run({QStringLiteral("mousemove"), number(pageCentre().x()),
                       number(pageCentre().y()), QStringLiteral("click"), QStringLiteral("1")});
        pause(MenuMs);
        m_display.run({QStringLiteral("keydown"), QStringLiteral("ctrl")});
    }
}

void Sessions::giveNewTab(const Program &program)
{
    // One key each, the command's last step: Return on the chosen menu command, or T with
    // Ctrl already held.
    m_display.runDetached({QStringLiteral("key"),
                           program.isBrowser ? QStringLiteral("Return") : QStringLiteral("t")});
}

// Called before the result of the load is looked at, so Ctrl is released after a failed load too.
// The browser's way holds no key down.
void Sessions::finishNewTab(const Program &program)
{
    if (!program.isBrowser)
        m_display.run({QStringLiteral("keyup"), QStringLiteral("ctrl")});
}

// Not timed, so the browser's menu steps go out as one command with the wait inside it. The
// division by 1000.0 gives the wait in seconds, 0.25 for 250 ms; in whole numbers it would be 0.
void Sessions::closeTab(const Program &program)
{
    // "Up" from no choice selects the menu's last command, "タブを閉じる".
    if (program.isBrowser)
        m_display.run({QStringLiteral("mousemove"), number(m_options.tabStrip.x()),
                       number(m_options.tabStrip.y()), QStringLiteral("click"), QStringLiteral("3"),
                       QStringLiteral("sleep"), QString::number(MenuMs / 1000.0),
                       QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Return")});
    else
        m_display.run({QStringLiteral("key"), QStringLiteral("ctrl+w")});
}

// Measures start-up for both kinds of home, and new tabs only with a fresh one. The fresh and
// populated figures go under separate names. Samples appended before a failure stay in the list
// when false is returned.
bool Sessions::tabs(const Program &program, int run, BenchHome::Kind kind,
                    Figures::Samples &samples)
{
    const bool fresh = kind == BenchHome::Kind::Fresh;
    // Marks the reports of this launch: run 2 of a program named "bare" with a fresh home gives
    // "bare-2-f". All tabs of the launch share the id, so a tab's load has to be waited for before
    // the next tab is asked for.
    const QString id = QStringLiteral("%1-%2-%3").arg(program.name).arg(run).arg(fresh ? "f" : "p");
    // The first page is also the home page that every new tab opens.
    const QString page = m_server.url(QStringLiteral("/page?run=") + id);
    // Declared before the BrowserRun, and so destroyed after it: the folder outlives the object of
    // the program that uses it. The other sessions keep the same order.
    QTemporaryDir home;
    if (!BenchHome::prepare(home.path(), kind, page, m_options.self, m_options.windowSize)) {
        std::fprintf(stderr, "cannot prepare the HOME folder %s\n", qPrintable(home.path()));
        return false;
    }
    const std::unique_ptr<BrowserRun> launched = launch(program, {page}, home.path());
    BrowserRun &browser = *launched;
    const qint64 started = browser.start(m_clock);
    const auto first = waitForLoad(browser, QStringLiteral("run"), id, StartTimeoutMs);
    if (!first) {
        std::fprintf(stderr, "%s: the first page did not load\n", qPrintable(program.name));
        return false;
    }
    // Times are in nanoseconds on m_clock; dividing by 1e6 gives milliseconds, so a start at
    // 2000000000 and a load at 2850000000 make 850 ms.
    const double startup = (first->at - started) / 1e6;
    // Read before settledMemory(), whose wait of several seconds would add the work the engine
    // does after the load.
    const double processor = ProcessTree::processorMs(browser.pid());
    samples[fresh ? QStringLiteral("cpu.fresh") : QStringLiteral("cpu.populated")].append(processor);
    samples[fresh ? QStringLiteral("request.fresh") : QStringLiteral("request.populated")]
            .append((m_requestedAt - started) / 1e6);
    const TreeMemory one = settledMemory(browser);
    samples[fresh ? QStringLiteral("startup.fresh") : QStringLiteral("startup.populated")].append(startup);
    samples[fresh ? QStringLiteral("pss.one") : QStringLiteral("pss.onePopulated")].append(one.pss / MiB);
    samples[fresh ? QStringLiteral("set.one") : QStringLiteral("set.onePopulated")].append(one.unique / MiB);
    log(QStringLiteral("%1 run %2 %3: start-up %4 ms (page asked for at %5 ms, %6 ms of processor); %7")
                .arg(program.name).arg(run).arg(fresh ? "fresh" : "populated")
                .arg(startup, 0, 'f', 1).arg((m_requestedAt - started) / 1e6, 0, 'f', 1)
                .arg(processor, 0, 'f', 0).arg(describe(one)));
    if (!fresh)
        return true;

    QList<double> newTabs;
    QList<double> newTabRequests;
    // The first page already has a tab, so after step tab there are tab + 1 of them. With tenTabs
    // at 10, memory is taken after the ninth new tab.
    for (int tab = 1; tab <= m_options.tabs; ++tab) {
        prepareNewTab(program);
        // The clock is read just before the last key goes out, so the time needed to send that key
        // is part of the figure.
        const qint64 given = m_clock.nsecsElapsed();
        giveNewTab(program);
        const auto loaded = waitForLoad(browser, QStringLiteral("run"), id, LoadTimeoutMs);
        finishNewTab(program);
        if (!loaded) {
            std::fprintf(stderr, "%s: new tab %d did not load%s\n", qPrintable(program.name), tab,
                         program.isBrowser ? " (is --tab-strip on the tab strip?)" : "");
            return false;
        }
        newTabs.append((loaded->at - given) / 1e6);
        newTabRequests.append((m_requestedAt - given) / 1e6);
        pause(MenuMs);
        if (tab + 1 == m_options.tenTabs) {
            const TreeMemory ten = settledMemory(browser);
            samples[QStringLiteral("pss.ten")].append(ten.pss / MiB);
            samples[QStringLiteral("set.ten")].append(ten.unique / MiB);
            log(QStringLiteral("  %1 tabs: %2").arg(tab + 1).arg(describe(ten)));
        }
    }
    // One median for the whole run, not one sample per tab, so each run weighs the same and a
    // single slow tab hardly moves it.
    samples[QStringLiteral("newtab")].append(Figures::median(newTabs));
    samples[QStringLiteral("newtab.request")].append(Figures::median(newTabRequests));
    log(QStringLiteral("  new tab median %1 ms (page asked for at %2 ms)")
                .arg(Figures::median(newTabs), 0, 'f', 1)
                .arg(Figures::median(newTabRequests), 0, 'f', 1));
    return true;
}

// Measures what opening and closing pop-ups leaves behind. The opener page sets the pace: each
// /next request is held until answerNext(), so memory can be read while the page waits. A pop-up's
// /loaded makes the driver close it; /closed needs no action, as the page goes on to its next
// request by itself.
bool Sessions::popups(const Program &program, int run, Figures::Samples &samples)
{
    const QString id = QStringLiteral("%1-%2-o").arg(program.name).arg(run);
    const QString opener = m_server.url(
            QStringLiteral("/opener?run=%1&cycles=%2").arg(id).arg(m_options.cycles));
    QTemporaryDir home;
    if (!BenchHome::prepare(home.path(), BenchHome::Kind::Fresh, opener, m_options.self, m_options.windowSize))
        return false;
    const std::unique_ptr<BrowserRun> launched = launch(program, {opener}, home.path());
    BrowserRun &browser = *launched;
    browser.start(m_clock);
    if (!waitForLoad(browser, QStringLiteral("run"), id, StartTimeoutMs)) {
        std::fprintf(stderr, "%s: the opener did not load\n", qPrintable(program.name));
        return false;
    }
    // The readings at the start, after at most 50 cycles, and at the end; the samples are the
    // differences between them.
    TreeMemory first;
    TreeMemory late;
    TreeMemory last;
    for (;;) {
        const auto report = waitForReport(browser, LoadTimeoutMs);
        if (!report) {
            std::fprintf(stderr, "%s: the pop-up cycles stopped%s\n", qPrintable(program.name),
                         program.isBrowser ? " (is --tab-strip on the tab strip?)" : "");
            return false;
        }
        // A pop-up's load carries its number as "popup", the other reports as "n".
        const int n = report->query.queryItemValue(
                report->path == QLatin1String("/loaded") ? QStringLiteral("popup") : QStringLiteral("n")).toInt();
        if (n < 3)
            log(QStringLiteral("    %1 %2 at %3 ms").arg(report->path).arg(n).arg(report->at / 1e6, 0, 'f', 1));
        if (report->path == QLatin1String("/loaded")) {
            pause(50); // the load ends in the browser just after the page's load event
            closeTab(program);
        } else if (report->path == QLatin1String("/next")) {
            // With 200 cycles memory is read at 0, 50 and 200. With 30 it is read at 0 and 30; the
            // second reading is then both late and last, and popup.lateSet is 0.
            if (n == 0 || n == qMin(50, m_options.cycles) || n == m_options.cycles) {
                const TreeMemory now = settledMemory(browser);
                log(QStringLiteral("  %1 cycle %2: %3").arg(program.name).arg(n).arg(describe(now)));
                if (!m_options.smapsFolder.isEmpty())
                    saveSmaps(browser.pid(), QStringLiteral("%1/%2-%3-%4.smaps")
                                                     .arg(m_options.smapsFolder, program.name)
                                                     .arg(run).arg(n));
                if (n == 0)
                    first = now;
                if (n == qMin(50, m_options.cycles))
                    late = now;
                last = now;
            }
            // Sent while /next is still held; the answer that lets the page go on follows below.
            // At the last n there is no further pop-up, so no click.
            if (n < m_options.cycles) // the page opens its next pop-up on a click
                m_display.run({QStringLiteral("mousemove"), number(pageCentre().x()),
                               number(pageCentre().y()), QStringLiteral("click"), QStringLiteral("1")});
            // Comes after the last reading was stored, so the trimming touches only its own sample
            // and not the growth figures below.
            if (n >= m_options.cycles && m_options.trimProbe) {
                // What the main process keeps only as free heap: glibc gives it back when
                // asked from within the process, here through the debugger.
                QProcess::execute(QStringLiteral("gdb"),
                                  {QStringLiteral("-p"), QString::number(browser.pid()),
                                   QStringLiteral("-batch"), QStringLiteral("-ex"),
                                   QStringLiteral("call (int) malloc_trim(0)")});
                pause(1000);
                const TreeMemory trimmed = browser.memory();
                log(QStringLiteral("  %1 after malloc_trim: %2").arg(program.name, describe(trimmed)));
                samples[QStringLiteral("popup.mainRssTrimmed")].append(
                        (trimmed.mainRss - first.mainRss) / MiB);
                if (!m_options.smapsFolder.isEmpty())
                    saveSmaps(browser.pid(), QStringLiteral("%1/%2-%3-trimmed.smaps")
                                                     .arg(m_options.smapsFolder, program.name)
                                                     .arg(run));
            }
            // Also given at the last n, before leaving the loop, so the opener's request is not
            // left open.
            m_server.answerNext();
            if (n >= m_options.cycles)
                break;
        }
    }
    // Growth since the reading at 0, so the cost of the program and the opener page drops out. The
    // lateSet figure counts only from the middle reading and leaves out what the first cycles set
    // up once.
    samples[QStringLiteral("popup.pss")].append((last.pss - first.pss) / MiB);
    samples[QStringLiteral("popup.rss")].append((last.rss - first.rss) / MiB);
    samples[QStringLiteral("popup.mainRss")].append((last.mainRss - first.mainRss) / MiB);
    samples[QStringLiteral("popup.set")].append((last.unique - first.unique) / MiB);
    samples[QStringLiteral("popup.lateSet")].append((last.unique - late.unique) / MiB);
    return true;
}

// Opens many tabs of one page, leaves them alone for idleMs and measures the memory. For the
// browser it then times going back to the first tab, next to the median of the fresh loads.
bool Sessions::manyTabs(const Program &program, int run, Figures::Samples &samples)
{
    const QString id = QStringLiteral("%1-%2-m").arg(program.name).arg(run);
    const QString page = m_server.url(QStringLiteral("/page?run=") + id);
    QTemporaryDir home;
    if (!BenchHome::prepare(home.path(), BenchHome::Kind::Fresh, page, m_options.self, m_options.windowSize))
        return false;
    const std::unique_ptr<BrowserRun> launched = launch(program, {page}, home.path());
    BrowserRun &browser = *launched;
    browser.start(m_clock);
    if (!waitForLoad(browser, QStringLiteral("run"), id, StartTimeoutMs)) {
        std::fprintf(stderr, "%s: the first page did not load\n", qPrintable(program.name));
        return false;
    }
    // Both programs open a tab with Ctrl+T, keyboard in the page.
    m_display.run({QStringLiteral("mousemove"), number(pageCentre().x()), number(pageCentre().y()),
                   QStringLiteral("click"), QStringLiteral("1")});
    pause(MenuMs);
    QList<double> loads;
    // Counts up to but not including manyTabs, as the first page is one of them: 30 tabs take 29
    // key presses.
    for (int tab = 1; tab < m_options.manyTabs; ++tab) {
        const qint64 given = m_clock.nsecsElapsed();
        m_display.runDetached({QStringLiteral("key"), QStringLiteral("ctrl+t")});
        const auto loaded = waitForLoad(browser, QStringLiteral("run"), id, LoadTimeoutMs);
        if (!loaded) {
            std::fprintf(stderr, "%s: tab %d did not load\n", qPrintable(program.name), tab + 1);
            return false;
        }
        loads.append((loaded->at - given) / 1e6);
        // The bare program takes its keys at the page; ours has them wherever the keyboard is.
        m_display.run({QStringLiteral("mousemove"), number(pageCentre().x()),
                       number(pageCentre().y()), QStringLiteral("click"), QStringLiteral("1")});
    }
    const double freshLoad = Figures::median(loads);
    log(QStringLiteral("  %1 %2 tabs opened; a load %3 ms").arg(program.name).arg(m_options.manyTabs)
                .arg(freshLoad, 0, 'f', 1));
    pause(m_options.idleMs);
    const TreeMemory many = settledMemory(browser);
    samples[QStringLiteral("pss.many")].append(many.pss / MiB);
    log(QStringLiteral("  %1 after %2 s alone: %3").arg(program.name).arg(m_options.idleMs / 1000)
                .arg(describe(many)));
    // The bare program gives only the memory figure; the return to the first tab is measured for
    // the browser alone.
    if (!program.isBrowser)
        return true;

    // The first tab, left alone longest: selected again, its page shown (reloaded when it was
    // discarded) against a fresh load of the same page in a new tab.
    m_reports.clear();
    // The queue was emptied just above because every tab reports the same id: a /loaded left over
    // from before would end the wait at once and give a far too short time.
    const qint64 given = m_clock.nsecsElapsed();
    m_display.runDetached({QStringLiteral("key"), QStringLiteral("ctrl+1")});
    const auto shown = waitForLoad(browser, QStringLiteral("run"), id, LoadTimeoutMs);
    if (!shown) {
        std::fprintf(stderr, "%s: the first tab did not come back\n", qPrintable(program.name));
        return false;
    }
    samples[QStringLiteral("own.discardedSelect")].append((shown->at - given) / 1e6);
    samples[QStringLiteral("own.freshLoad")].append(freshLoad);
    return true;
}

// Opens manyTabs pages that differ in their address and measures PSS soon after the last load and
// again after a minute. The bare program is run twice, with all pages at once and one by one; the
// browser is run once, and its figures are stored for both comparisons.
bool Sessions::freshTabs(const Program &program, int run, Figures::Samples &samples)
{
    const QString id = QStringLiteral("%1-%2-d").arg(program.name).arg(run);
    const QString base = m_server.url(QStringLiteral("/page?run=") + id);
    const int pages = m_options.manyTabs;
    // The number makes each address distinct and lets a report be matched to its page: the third
    // ends in "&n=3".
    const auto pageOf = [&base](int n) { return base + QStringLiteral("&n=") + QString::number(n); };
    // Waits for the n-th page's report, passing over the others.
    const auto waitForPage = [this, &id](const BrowserRun &browser, int n) {
        // Matches the run and the page number together, which waitForLoad() cannot do with its
        // single key. It leaves m_requestedAt alone; no load is timed in this session.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < LoadTimeoutMs) {
            const auto report = waitForReport(browser, int(LoadTimeoutMs - timer.elapsed()));
            if (!report)
                return false;
            if (report->path == QLatin1String("/loaded") && report->query.queryItemValue(QStringLiteral("run")) == id
                && report->query.queryItemValue(QStringLiteral("n")).toInt() == n)
                return true;
        }
        return false;
    };
    // As the last page loads (the engine's helpers given a second), and a minute later.
    const auto measure = [this, &program](const BrowserRun &browser, const QString &key) {
        pause(1000);
        // A single reading, since settledMemory() would wait at least 3 seconds more and miss the
        // state right after the load.
        const TreeMemory last = browser.memory();
        pause(60000);
        const TreeMemory later = settledMemory(browser);
        log(QStringLiteral("  %1 %2: at the last page %3; a minute later %4")
                    .arg(program.name, key, describe(last), describe(later)));
        return std::pair{last, later};
    };

    if (!program.isBrowser) {
        for (const bool all : {true, false}) {
            QTemporaryDir home;
            if (!BenchHome::prepare(home.path(), BenchHome::Kind::Fresh, base, m_options.self, m_options.windowSize))
                return false;
            const std::unique_ptr<BrowserRun> launched = launch(
                    program, {all ? QStringLiteral("--all") : QStringLiteral("--one-by-one"), QString::number(pages), base},
                    home.path());
            launched->start(m_clock);
            // All at once: the pages report in any order; one by one: the last is the last.
            for (int seen = 0; seen < pages; ++seen) {
                // The timeout is per report, not for all the pages together, and twice the usual
                // one.
                const auto report = waitForReport(*launched, LoadTimeoutMs * 2);
                if (!report) {
                    std::fprintf(stderr, "bare: %d of %d distinct pages loaded\n", seen, pages);
                    return false;
                }
                // Undoes the loop's step for a report that is not a load, such as /page, so that
                // seen counts loaded pages only.
                if (report->path != QLatin1String("/loaded"))
                    --seen;
            }
            const auto [last, later] = measure(*launched, all ? QStringLiteral("all at once") : QStringLiteral("one by one"));
            samples[all ? QStringLiteral("fresh.last") : QStringLiteral("fresh.lastInFront")].append(last.pss / MiB);
            samples[all ? QStringLiteral("fresh.later") : QStringLiteral("fresh.laterInFront")].append(later.pss / MiB);
        }
        return true;
    }

    QTemporaryDir home;
    if (!BenchHome::prepare(home.path(), BenchHome::Kind::Fresh, base, m_options.self, m_options.windowSize))
        return false;
    const std::unique_ptr<BrowserRun> launched = launch(program, {pageOf(1)}, home.path());
    BrowserRun &browser = *launched;
    browser.start(m_clock);
    if (!waitForPage(browser, 1)) {
        std::fprintf(stderr, "%s: the first distinct page did not load\n", qPrintable(program.name));
        return false;
    }
    for (int n = 2; n <= pages; ++n) {
        // A later start hands its address over and ends; the page opens in a new tab in front.
        QProcess later;
        // The same HOME folder and display as the browser already running, which is to receive the
        // address.
        later.setProcessEnvironment(BenchHome::environment(home.path(), m_display.name()));
        later.start(program.path, {pageOf(n)});
        // waitForFinished() runs no event loop, so the server on this thread answers the new page
        // only once waitForPage() is reached. No load time is taken here, so the delay does not
        // matter.
        if (!later.waitForFinished(StartTimeoutMs) || !waitForPage(browser, n)) {
            std::fprintf(stderr, "%s: distinct page %d did not load\n", qPrintable(program.name), n);
            return false;
        }
    }
    const auto [last, later] = measure(browser, QStringLiteral("one by one"));
    // Against both of the bare program's ways.
    for (const char *key : {"fresh.last", "fresh.lastInFront"})
        samples[QLatin1String(key)].append(last.pss / MiB);
    for (const char *key : {"fresh.later", "fresh.laterInFront"})
        samples[QLatin1String(key)].append(later.pss / MiB);
    return true;
}

// Times a start with a saved session of many tabs. The bare program has none to restore, which
// counts as success and adds no sample.
bool Sessions::restoredStart(const Program &program, int run, Figures::Samples &samples)
{
    if (!program.isBrowser)
        return true;
    const QString id = QStringLiteral("%1-%2-r").arg(program.name).arg(run);
    const QString page = m_server.url(QStringLiteral("/page?run=") + id);
    QTemporaryDir home;
    if (!BenchHome::prepare(home.path(), BenchHome::Kind::Fresh, page, m_options.self, m_options.windowSize))
        return false;
    // What a crash with many tabs leaves: the first of them selected.
    Session session;
    // All tabs hold the same page with the same id, so the first of them to load ends the wait,
    // whichever it is.
    for (int tab = 0; tab < m_options.manyTabs; ++tab)
        session.tabs.append({page, QStringLiteral("Tab %1").arg(tab), QByteArray(), 100});
    // The session has to be in place before the launch, inside the HOME folder the browser is
    // started with. Its folder is created first, as the home is new.
    const DataFolders::Paths folders = DataFolders::paths(home.path() + QStringLiteral("/.local/share"));
    QDir().mkpath(folders.product);
    QString error;
    if (!UserFile::save(folders.product + QStringLiteral("/Session.json"), SessionFile::toBytes(session), &error)) {
        std::fprintf(stderr, "cannot write the session: %s\n", qPrintable(error));
        return false;
    }
    // No address on the command line, unlike the other sessions.
    const std::unique_ptr<BrowserRun> launched = launch(program, {}, home.path());
    BrowserRun &browser = *launched;
    const qint64 started = browser.start(m_clock);
    const auto first = waitForLoad(browser, QStringLiteral("run"), id, StartTimeoutMs);
    if (!first) {
        std::fprintf(stderr, "%s: the restored tab did not load\n", qPrintable(program.name));
        return false;
    }
    samples[QStringLiteral("own.restoredStartup")].append((first->at - started) / 1e6);
    log(QStringLiteral("  %1 restored %2 tabs: first page at %3 ms").arg(program.name)
                .arg(m_options.manyTabs).arg((first->at - started) / 1e6, 0, 'f', 1));
    return true;
}
