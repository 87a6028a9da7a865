// How long the bookmark set takes to read, write, show in the menu and open in the editor.
//   build/bench/bench_bookmarks
#include "bookmarks/BookmarkFile.h"
#include "bookmarks/BookmarkMenu.h"
#include "bookmarks/BookmarkStore.h"
#include "bookmarks/TreeEditForm.h"
#include "bookmarks/TreeNode.h"
#include "platform/SaveWorker.h"
#include "resources/ImageList.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <functional>

namespace {

double milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// The best of three: the machine is shared, and the best run shows the work's own cost.
double best(const std::function<void()> &work)
{
    double fastest = milliseconds(work);
    for (int i = 0; i < 2; ++i)
        fastest = std::min(fastest, milliseconds(work));
    return fastest;
}

// entries links and separators: in folders of 50 entries, 20 folders to a parent folder,
// or all at the top level (flat).
std::unique_ptr<BookmarkItem> makeSet(int entries, bool flat)
{
    auto root = std::make_unique<BookmarkItem>();
    BookmarkItem *group = root.get();
    BookmarkItem *folder = root.get();
    for (int i = 0; i < entries; ++i) {
        if (!flat && i % 50 == 0) {
            if (i % 1000 == 0)
                group = root->append(BookmarkItem::createFolder(QStringLiteral("グループ %1").arg(i)));
            folder = group->append(BookmarkItem::createFolder(QStringLiteral("フォルダ %1").arg(i)));
        }
        if (i % 10 == 9)
            folder->append(BookmarkItem::createSeparator());
        else
            folder->append(BookmarkItem::createLink(
                    QStringLiteral("ページ %1 の題名 - サイト名").arg(i),
                    QStringLiteral("https://www.example.com/section/%1/page.html?ref=bookmark").arg(i)));
    }
    return root;
}

void report(const char *work, qsizetype size, double ms)
{
    std::printf("%-52s %8lld %10.1f ms\n", work, static_cast<long long>(size), ms);
}

void measureSet(const char *shape, int entries, bool flat, const QString &folder)
{
    std::printf("-- %s, %d entries\n", shape, entries);
    const std::unique_ptr<BookmarkItem> set = makeSet(entries, flat);
    const QString path = folder + QStringLiteral("/BookMarks-%1-%2.html").arg(entries).arg(flat);
    QString error;
    report("write the file (QSaveFile)", entries,
           best([&] { BookmarkFile::save(*set, path, &error); }));

    BookmarkStore store;
    report("read the file", entries, best([&] { store.load(path); }));

    ImageList pictures(QStringLiteral("ImageList4"),
                       {ImageList::loadPicture("globe"), ImageList::loadPicture("folder")},
                       nullptr);
    QMenu menu;
    menu.setSeparatorsCollapsible(false);
    BookmarkMenu view(&menu, pictures, &store, nullptr);
    report("first menu open (fill, lay out, show)", entries, milliseconds([&] {
               menu.popup(QPoint(10, 10));
               QCoreApplication::processEvents();
           }));
    menu.hide();
    report("second menu open", entries, milliseconds([&] {
               menu.popup(QPoint(10, 10));
               QCoreApplication::processEvents();
           }));
    menu.hide();

    report("open the editor (fill the tree, show)", entries, best([&] {
               TTreeForm1 editor(nullptr);
               editor.MenuToTree(store.root());
               editor.show();
               QCoreApplication::processEvents();
               editor.topNode()->setExpanded(true);
               QCoreApplication::processEvents();
           }));
    TTreeForm1 editor(nullptr);
    editor.MenuToTree(store.root());
    report("editor OK: the set back from the tree", entries,
           best([&] { store.replace(editor.TreeToMenu()); }));
}

// A file of the given size: many plain links, a few huge titles, deep folders.
QByteArray hugeDocument(qsizetype bytes)
{
    QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n";
    document += "\t<a href=\"http://long/\">" + QByteArray(4 * 1024 * 1024, 'x') + "</a>\n";
    for (int i = 0; i < 5000; ++i)
        document += "<dir title=\"d\">";
    for (int i = 0; i < 5000; ++i)
        document += "</dir>";
    const QByteArray entry = "\t<a href=\"https://www.example.com/p\">Page</a>\n";
    while (document.size() < bytes)
        document += entry;
    return document + "</root>\n";
}

// The longest time the event loop went without turning while work ran and until the save
// worker had written what the work asked for: what the window would freeze for.
double longestGap(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer ticks;
    ticks.setInterval(0);
    QObject::connect(&ticks, &QTimer::timeout, &ticks, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    ticks.start();
    QCoreApplication::processEvents();
    last = clock.nsecsElapsed();
    QTimer::singleShot(0, &ticks, work);
    // For half a second: the work, the worker writing meanwhile, and its notice after.
    const QDeadlineTimer settle(500);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    ticks.stop();
    SaveWorker::shared().waitForAll();
    QCoreApplication::processEvents();
    return longest / 1e6;
}

// Adding one bookmark to a set of this size as the window does: appended, the menu told,
// the set saved. The same with the save on the window's thread, as it was done before.
void measureAdd(int entries, const QString &folder)
{
    const QString path = folder + QStringLiteral("/BookMarks-add-%1.html").arg(entries);
    BookmarkFile::save(*makeSet(entries, false), path, nullptr);
    BookmarkStore store;
    store.load(path);
    ImageList pictures(QStringLiteral("ImageList4"), {QPixmap(16, 16), QPixmap(16, 16)}, nullptr);
    QMenu menu;
    BookmarkMenu view(&menu, pictures, &store, nullptr);
    int added = 0;
    const auto add = [&] {
        ++added;
        store.appendLink(QStringLiteral("追加したページ %1").arg(added),
                         QStringLiteral("https://www.example.com/added/%1").arg(added));
    };
    double worker = 0;
    double onThread = 0;
    for (int round = 0; round < 3; ++round) {
        const double a = longestGap([&] {
            add();
            store.saveInBackground(path);
        });
        const double b = longestGap([&] {
            add();
            QString error;
            BookmarkFile::save(store.root(), path, &error);
        });
        worker = round == 0 ? a : std::min(worker, a);
        onThread = round == 0 ? b : std::min(onThread, b);
    }
    report("add one: longest event-loop gap, save on the worker", entries, worker);
    report("add one: the same with the save on this thread", entries, onThread);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initMistpaneResources();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir folder;
    {
        // The first menu of the process loads fonts and the style; the browser has done so
        // long before its bookmark menu opens.
        QMenu warmUp;
        warmUp.addAction(QStringLiteral("日本語"));
        warmUp.popup(QPoint(0, 0));
        QCoreApplication::processEvents();
    }

    std::printf("%-52s %8s %13s\n", "work", "entries", "time");
    std::printf("-- adding a bookmark (the goal: no gap longer than a frame, 16 ms)\n");
    measureAdd(100000, folder.path());
    measureSet("in folders", 10000, false, folder.path());
    measureSet("in folders", 100000, false, folder.path());
    measureSet("flat", 10000, true, folder.path());

    std::printf("-- a 50 MB file (a 4 MB title, 5,000 nested folders, ~1.1 M links)\n");
    const QString path = folder.filePath(QStringLiteral("huge.html"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(hugeDocument(50 * 1024 * 1024));
    }
    BookmarkStore store;
    QStringList messages;
    report("read the file", -1, milliseconds([&] { messages = store.load(path); }));
    std::printf("   entries read: %lld, messages: %lld\n",
                static_cast<long long>(store.root().countDescendants()),
                static_cast<long long>(messages.size()));
    ImageList pictures(QStringLiteral("ImageList4"), {QPixmap(16, 16), QPixmap(16, 16)}, nullptr);
    QMenu menu;
    BookmarkMenu view(&menu, pictures, &store, nullptr);
    report("first menu open", -1, milliseconds([&] {
               menu.popup(QPoint(10, 10));
               QCoreApplication::processEvents();
           }));
    menu.hide();
    QString error;
    report("open the editor on it", -1, milliseconds([&] {
               TTreeForm1 editor(nullptr);
               editor.MenuToTree(store.root());
               editor.show();
               QCoreApplication::processEvents();
           }));
    report("write it back", -1, milliseconds([&] {
               BookmarkFile::save(store.root(), folder.filePath(QStringLiteral("huge-out.html")), &error);
           }));
    return 0;
}
