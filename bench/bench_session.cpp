// How long keeping the open tabs on disk holds the user-interface thread: 100 tabs, each
// with a back/forward history, snapshot taken here and the file made and written by the
// save worker.
//   build/bench/bench_session
#include "browsing/BrowserTabs.h"
#include "browsing/FindBar.h"
#include "browsing/SessionKeeper.h"
#include "browsing/TabStrip.h"
#include "platform/SaveWorker.h"
#include "platform/TChromium.h"
#include "resources/ImageList.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int Tabs = 100;
constexpr int Rounds = 20;

// Waits until every view has loaded what it was given.
bool waitForLoads(const QList<TChromium *> &views, int entries)
{
    // After two minutes the answer is false, and main then ends with 1 instead of timing tabs that
    // are only partly loaded.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 120000) {
        // Not loading is no proof by itself, since a load just asked for may not have begun. The
        // history count tells the new page from the old: with entries at 2, a view that still has
        // only its first page is waited for.
        const bool done = std::all_of(views.begin(), views.end(), [entries](TChromium *view) {
            return !view->Browser()->isLoading() && view->history()->count() >= entries;
        });
        if (done)
            return true;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return false;
}

// Sorts its own copy, so the caller's order stays. The list must not be empty. For an even count
// the upper middle value is taken: of 20 rounds, index 10, the 11th smallest.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    // Chromium refuses to run as root with its sandbox on, and the variable has to be set before
    // the engine starts.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    initMistpaneResources();
    QTemporaryDir folder;
    auto *profile = new QWebEngineProfile(&app); // off the record: nothing of it on disk
    int exitCode = 0;
    {
        // This inner scope destroys the tabs and their views before the profile is deleted below;
        // a web engine profile must outlive the pages that use it.
        TabStrip strip;
        QStackedWidget views;
        FindBar findBar;
        ImageList pictures(QStringLiteral("ImageList3"), {QPixmap(16, 16)}, nullptr);
        BrowserTabs tabs(&strip, &views, &findBar, &pictures);
        tabs.setViewMaker([profile] { return new TChromium(profile, nullptr); });
        QList<TChromium *> made;
        for (int i = 0; i < Tabs; ++i) {
            TChromium *view = tabs.GetChromium(tabs.CreateChromium(i));
            made.append(view);
            view->Load(QStringLiteral("data:text/html,<title>First %1</title><p>first").arg(i));
        }
        if (!waitForLoads(made, 1))
            return 1;
        for (int i = 0; i < Tabs; ++i)
            made[i]->Load(QStringLiteral("data:text/html,<title>Second %1</title><p>second").arg(i));
        if (!waitForLoads(made, 2))
            return 1;

        const QString path = folder.filePath(QStringLiteral("Session.json"));
        SessionKeeper keeper(&tabs, path);
        QList<double> onThread;
        QList<double> onWorker;
        for (int round = 0; round < Rounds; ++round) {
            // What the keeper does on this thread when its delay runs out: the snapshot, and
            // handing it to the worker.
            QElapsedTimer timer;
            timer.start();
            const Session session = keeper.snapshot();
            // Started by the job on the worker's thread and read here only after waitFor, so the
            // two threads never use it at once and it outlives the job's reference to it.
            QElapsedTimer worker;
            SaveWorker::shared().save(path, [session, &worker] {
                worker.start();
                return SessionFile::toBytes(session);
            });
            // Taken before waitFor, or the worker's time would count as time held here.
            onThread.append(timer.nsecsElapsed() / 1e6);
            SaveWorker::shared().waitFor(path);
            // Counts from the start of the job, not from its queueing, until the wait ends.
            // Waiting also keeps one round's save from overlapping the next.
            onWorker.append(worker.nsecsElapsed() / 1e6);
        }
        QFile written(path);
        std::printf("-- the session of %d tabs, 2 history entries each (%lld bytes)\n", Tabs,
                    static_cast<long long>(written.size()));
        std::printf("   held the user-interface thread: median %.2f ms, longest %.2f ms (goal < 16 ms)\n",
                    median(onThread), *std::max_element(onThread.begin(), onThread.end()));
        std::printf("   the worker (file made and written): median %.2f ms\n", median(onWorker));
        tabs.clear();
    }
    delete profile;
    return exitCode;
}
