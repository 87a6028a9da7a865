// Where the bookmark file is read and saved, and what a save may replace.
#include "app/Startup.h"
#include "bookmarks/BookmarkStore.h"
#include "platform/DataFolders.h"
#include "platform/SaveWorker.h"
#include "tests/BookmarkFixtures.h"
#include "tests/BookmarkOutline.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace TestSupport;
using namespace BookmarkFixtures;

// The tests run a BookmarkStore against real files under one temporary folder that init empties,
// so no case meets the files of another. A test lays out the files, loads or saves through the
// store, then compares the bytes on disk with what the store reports: its read status, its
// messages, the path of a kept copy and its signals. The background tests let a read or save
// overlap other calls on the store, and run the event loop or wait for the worker before they
// check.
class BookmarkStoreTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Finds kept copies by name alone: files beside the target called like it plus a dot and more,
    // so BookMarks.html.previous-1 is listed and BookMarks.html itself is not. Sorting by name
    // lets two listings be compared directly.
    static QStringList keptCopies(const QString &target)
    {
        const QFileInfo info(target);
        return QDir(info.absolutePath())
                .entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files, QDir::Name);
    }

private slots:
    // Runs before each test function and before each row of a data-driven one. Removing
    // recursively takes the folder itself away too, so it has to be made again before path() can
    // name a place to write to.
    void init()
    {
        clearSettings();
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void startPath_data()
    {
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<bool>("valuesLost");
        QTest::addColumn<QString>("expected"); // "recorded", "program" or "saved"
        QTest::newRow("nothing recorded") << QString() << false << "program";
        QTest::newRow("recorded file exists") << QStringLiteral("saved/BookMarks.html") << false << "recorded";
        QTest::newRow("recorded file gone") << QStringLiteral("gone/BookMarks.html") << false << "program";
        QTest::newRow("recorded path is a folder") << QStringLiteral("saved") << false << "program";
        // The settings could not be read: the file this program saves, where it is.
        QTest::newRow("settings lost") << QString() << true << "saved";
    }

    // The rows give paths relative to the temporary folder. An empty one is passed on as a null
    // string, because path() would turn it into the path of the folder itself and "nothing
    // recorded" would no longer be tested.
    void startPath()
    {
        QFETCH(QString, recorded);
        QFETCH(bool, valuesLost);
        QFETCH(QString, expected);
        QVERIFY(writeFile(path(QStringLiteral("saved/BookMarks.html")), "<root/>"));
        // The saved file exists in every row, so the rows expecting "program" also show that its
        // mere presence does not get it chosen; that takes lost settings.
        QVERIFY(writeFile(BookmarkStore::savePath(), "<root/>"));
        const QString program = path(QStringLiteral("program/"));
        const QString chosen = BookmarkStore::startPath(recorded.isEmpty() ? QString() : path(recorded),
                                                        program, valuesLost);
        // Nothing is written to the program folder, so startPath has to name the file there even
        // though it does not exist.
        QCOMPARE(chosen, expected == QLatin1String("recorded") ? path(recorded)
                 : expected == QLatin1String("saved")          ? BookmarkStore::savePath()
                                                               : program + QStringLiteral("BookMarks.html"));
        // The save path lies outside the temporary folder, so init does not clear it away.
        QFile::remove(BookmarkStore::savePath());
    }

    // The path is written out in full instead of being taken from the store, so a changed folder
    // or file name fails here before it leaves users' saved bookmarks behind at the old place.
    void savePathIsInTheProductFolder()
    {
        QCOMPARE(BookmarkStore::savePath(),
                 DataFolders::applicationDataFolder() + QStringLiteral("/Tessaloft/Mistpane/BookMarks.html"));
    }

    // A missing file is no error: load gives no message and leaves an empty set, which is written
    // as a bare root element. Neither folder exists beforehand, so the save has to make the whole
    // chain for its target.
    void firstSaveCreatesFoldersAndTellsWhereItSaved()
    {
        BookmarkStore store;
        QSignalSpy saved(&store, &BookmarkStore::saved);
        QVERIFY(store.load(path(QStringLiteral("program/BookMarks.html"))).isEmpty());
        QCOMPARE(store.readStatus(), BookmarkFile::ReadStatus::Missing);
        const QString target = path(QStringLiteral("data/Tessaloft/Mistpane/BookMarks.html"));
        QVERIFY(store.save(target));
        QCOMPARE(readFile(target), Declaration + "<root/>\n");
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().first().toString(), target);
        // There was nothing at the target to replace, so there is nothing to keep aside.
        QVERIFY(store.keptAsidePath().isEmpty());
    }

    void aSaveInTheBackgroundKeepsTheNewestSet()
    {
        // Saves asked for while one runs: the file ends with the set as it stood last,
        // and changes made after a save was asked for do not reach that save.
        BookmarkStore store;
        QSignalSpy saved(&store, &BookmarkStore::saved);
        const QString target = path(QStringLiteral("background/BookMarks.html"));
        // Turn i asks for a save of i + 1 links, so the requests differ in size and the count in
        // the file tells which of them was written last.
        for (int i = 0; i < 20; ++i) {
            store.appendLink(QStringLiteral("link %1").arg(i), QStringLiteral("http://x/%1").arg(i));
            store.saveInBackground(target);
        }
        // One notice is enough here. How many of the twenty requests are told separately is not
        // part of the test.
        QTRY_VERIFY(!saved.isEmpty());
        SaveWorker::shared().waitForAll();
        // A smaller number would mean that an older set was written after the newest one.
        QCOMPARE(BookmarkFile::readFile(target).root->count(), 20);
        auto root = std::make_unique<BookmarkItem>();
        root->append(BookmarkItem::createSeparator());
        store.saveInBackground(target);
        store.replace(std::move(root)); // after the save was asked for
        SaveWorker::shared().waitForAll();
        // The replacement holds a single separator. A count of 1 would show that the worker read
        // the live set instead of the set as it stood when the save was asked for.
        QCOMPARE(BookmarkFile::readFile(target).root->count(), 20);
    }

    void failedSaveLeavesTheFileAndTellsNoSave()
    {
        // Read from one file, then saving where no folder can be made.
        const QString old = path(QStringLiteral("old/BookMarks.html"));
        const QByteArray content = Declaration + "<root>\n\t<a href=\"u\">t</a>\n</root>\n";
        QVERIFY(writeFile(old, content));
        BookmarkStore store;
        store.load(old);
        store.appendLink(QStringLiteral("new"), QStringLiteral("n"));
        // A regular file stands where a folder is needed. No folder can be made below it even by
        // root, whom permission bits alone would not stop.
        QVERIFY(writeFile(path(QStringLiteral("plain")), "not a folder"));
        QString error;
        QSignalSpy saved(&store, &BookmarkStore::saved);
        QVERIFY(!store.save(path(QStringLiteral("plain/Mistpane/BookMarks.html")), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readFile(old), content);
        QCOMPARE(saved.size(), 0);
    }

    // The folder is locked, not the file in it. A save that wrote straight into the old file might
    // get through or leave it half written, so the test wants a failure with the old bytes intact.
    void failedSaveInReadOnlyFolderLeavesTheOldFile()
    {
        const QString folder = path(QStringLiteral("locked"));
        const QString target = folder + QStringLiteral("/BookMarks.html");
        const QByteArray content = Declaration + "<root>\n\t<a href=\"u\">t</a>\n</root>\n";
        QVERIFY(writeFile(target, content));
        BookmarkStore store;
        store.load(target);
        store.appendLink(QStringLiteral("new"), QStringLiteral("n"));
        if (!makeReadOnly(folder))
            QSKIP("this file system offers no read-only folder to root (chattr +i failed)");
        // The result is kept and checked only after the folder is writable again. A check that
        // failed in between would return early and leave a folder that the next init could not
        // empty.
        const bool saved = store.save(target);
        makeWritable(folder);
        QVERIFY(!saved);
        QCOMPARE(readFile(target), content);
        // A failed save leaves neither a half-written file nor a kept copy beside the target.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"BookMarks.html"});
    }

    // The suffix tells why a copy is kept: ".unreadable-" when the file at the target was read but
    // not whole, ".previous-" when it is whole but the store was filled from another file.
    void whatASaveKeepsAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readIt");     // the file at the target is the one read at start
        QTest::addColumn<QString>("suffix");  // of the copy kept; empty: no copy
        const QByteArray whole = Declaration + "<root>\n\t<a href=\"u\">t</a>\n</root>\n";
        QTest::newRow("read whole") << whole << true << QString();
        QTest::newRow("not well-formed") << QByteArray("<root><a>") << true << QStringLiteral(".unreadable-");
        QTest::newRow("other document element")
                << QByteArray("<html><body/></html>") << true << QStringLiteral(".unreadable-");
        // This document is well-formed and has the right root, so parsing alone would pass it. The
        // element inside the link is what keeps it from being read whole.
        QTest::newRow("a folder cut short")
                << QByteArray("<root><dir title='f'><a href='1'><b/></a></dir></root>") << true
                << QStringLiteral(".unreadable-");
        // A save cut short leaves nothing: kept aside and told like any file not read whole.
        QTest::newRow("empty file") << QByteArray() << true << QStringLiteral(".unreadable-");
        QTest::newRow("another file was read") << whole << false << QStringLiteral(".previous-");
    }

    void whatASaveKeepsAside()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, readIt);
        QFETCH(QString, suffix);
        const QString target = path(QStringLiteral("data/BookMarks.html"));
        QVERIFY(writeFile(target, content));
        const QString other = path(QStringLiteral("program/BookMarks.html"));
        QVERIFY(writeFile(other, Declaration + "<root>\n\t<hr/>\n</root>\n"));
        BookmarkStore store;
        // With the other file loaded, the store has never seen what stands at the target, so
        // overwriting it without a copy would lose those bookmarks.
        store.load(readIt ? target : other);
        store.appendLink(QStringLiteral("added"), QStringLiteral("http://added/"));

        QVERIFY(store.save(target));
        const QStringList copies = keptCopies(target);
        if (suffix.isEmpty()) {
            QVERIFY2(copies.isEmpty(), qPrintable(copies.join(u',')));
            QVERIFY(store.keptAsidePath().isEmpty());
        } else {
            QCOMPARE(copies.size(), 1);
            QVERIFY2(copies.first().startsWith(QStringLiteral("BookMarks.html") + suffix),
                     qPrintable(copies.first()));
            QCOMPARE(store.keptAsidePath(), QFileInfo(target).absolutePath() + u'/' + copies.first());
            // The copy has the original bytes, not the store's reading of them, so whatever the
            // reader dropped can still be recovered.
            QCOMPARE(readFile(store.keptAsidePath()), content);
        }
        // Keeping a copy does not hold the save back: the added link is in the target in every
        // row.
        QVERIFY(readFile(target).contains("<a href=\"http://added/\">added</a>"));

        // What this run wrote is its own: later saves keep nothing more aside.
        store.appendLink(QStringLiteral("again"), QStringLiteral("a"));
        QVERIFY(store.save(target));
        QCOMPARE(keptCopies(target), copies);
    }

    void aTargetThatIsNoRegularFileIsLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a link to a FIFO") << "link-fifo";
        QTest::newRow("a link to a device") << "link-device";
    }

    void aTargetThatIsNoRegularFileIsLeftAlone()
    {
        // A save would put a regular file where the FIFO or device node was (as root, the
        // node would be gone); reading the FIFO would block for ever.
        QFETCH(QString, kind);
        const QString target = path(QStringLiteral("odd/BookMarks.html"));
        // The FIFO lies in the same folder as the link to it, which matters for the count of
        // entries at the end.
        const QString fifo = path(QStringLiteral("odd/fifo"));
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(target), 0600), 0);
        if (kind == QLatin1String("link-fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(fifo), 0600), 0);
            QVERIFY(QFile::link(fifo, target));
        }
        if (kind == QLatin1String("link-device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), target));
        BookmarkStore store;
        const QStringList messages = store.load(target);
        // Getting here at all shows that load did not open the FIFO for reading, which would wait
        // for a writer.
        QCOMPARE(store.readStatus(), BookmarkFile::ReadStatus::Unreadable);
        QVERIFY2(!messages.isEmpty() && messages.first().contains(target), qPrintable(messages.join(u'\n')));
        store.appendLink(QStringLiteral("new"), QStringLiteral("n"));
        QString error;
        QVERIFY(!store.save(target, &error));
        QVERIFY(!error.isEmpty());
        const QFileInfo after(target);
        // The two link rows must still have a link. A save that renamed a new file over the target
        // would have replaced the link itself.
        QCOMPARE(after.isSymLink(), kind != QLatin1String("fifo"));
        QVERIFY(!after.isFile());
        // QDir leaves out FIFOs unless System is asked for. The link to a FIFO makes two entries,
        // the link and the FIFO; the other rows have one, as the device lies elsewhere. One more
        // would be a leftover or a kept copy.
        QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(),
                 kind == QLatin1String("link-fifo") ? 2 : 1);
    }

    void changesAreSignalled()
    {
        BookmarkStore store;
        QSignalSpy changed(&store, &BookmarkStore::changed);
        BookmarkItem *item = store.appendLink(QStringLiteral("t"), QStringLiteral("u"));
        QCOMPARE(item->parent(), &store.root());
        auto root = std::make_unique<BookmarkItem>();
        root->append(BookmarkItem::createSeparator());
        store.replace(std::move(root));
        // One signal comes from appendLink and one from replace. Filling the new root before it is
        // handed over is not signalled, as it does not belong to the store yet.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(outline(store.root()), QStringList{"-"});
    }

    void backgroundReadIsInBeforeAnyUse_data()
    {
        QTest::addColumn<QString>("firstUse");
        QTest::newRow("the event loop") << "loop";
        QTest::newRow("the menu reads the set") << "root";
        QTest::newRow("a link is added") << "append";
        QTest::newRow("the editor replaces the set") << "replace";
        QTest::newRow("closing saves") << "save";
        QTest::newRow("another read overtakes it") << "load";
    }

    // Each row makes a different call the first one after the background read starts. Except in
    // the event loop row, that call has to bring the read in by itself, since no events have run
    // by then.
    void backgroundReadIsInBeforeAnyUse()
    {
        // Large enough that the worker is still reading when the first use comes.
        QByteArray document = "<?xml version=\"1.0\"?>\n<root>\n";
        for (int i = 0; i < 20000; ++i)
            document += "<a href=\"http://h/" + QByteArray::number(i) + "\">t</a>\n";
        // The element inside the link makes the read a partial one, so this document also gives a
        // status and messages to check. The folder is item 20001.
        document += "<dir title=\"D\"><a href=\"x\">y<b/></a></dir>\n</root>\n";
        const QString file = path(QStringLiteral("BookMarks.html"));
        QVERIFY(writeFile(file, document));
        const QString other = path(QStringLiteral("other.html"));
        QVERIFY(writeFile(other, "<root><hr/></root>"));

        QFETCH(QString, firstUse);
        BookmarkStore store;
        QSignalSpy loaded(&store, &BookmarkStore::loaded);
        store.loadInBackground(file);
        QStringList expected;
        qsizetype expectedCount = 20001; // the links and the folder
        if (firstUse == QLatin1String("loop")) {
            QVERIFY(loaded.wait(10000));
        } else if (firstUse == QLatin1String("root")) {
            QCOMPARE(store.root().count(), 20001);
        } else if (firstUse == QLatin1String("append")) {
            store.appendLink(QStringLiteral("new"), QStringLiteral("n"));
            expectedCount = 20002;
            // Items 0 to 20000 come from the file, so the new link belongs at 20001. At index 0 it
            // would have been added before the read was in.
            QCOMPARE(store.root().child(20001)->caption, QStringLiteral("new"));
        } else if (firstUse == QLatin1String("replace")) {
            auto root = std::make_unique<BookmarkItem>();
            root->append(BookmarkItem::createSeparator());
            store.replace(std::move(root));
            expected = QStringList{"-"}; // what the editor gave, not the late read
        } else if (firstUse == QLatin1String("save")) {
            const QString target = path(QStringLiteral("saved/BookMarks.html"));
            // A save that did not wait for the read would write an empty set.
            QVERIFY(store.save(target));
            QCOMPARE(BookmarkFile::readFile(target).root->count(), 20001);
        } else {
            QVERIFY(store.load(other).isEmpty());
            expected = QStringList{"-"};
        }
        if (!expected.isEmpty()) {
            QCOMPARE(outline(store.root()), expected);
        } else {
            QCOMPARE(store.root().count(), expectedCount);
            QCOMPARE(store.readStatus(), BookmarkFile::ReadStatus::Partial);
        }
        // Taken in once: the worker's own notice, queued before this, changes nothing.
        QVERIFY(queuedCallsHaveRun());
        // The overtaken read is not told at all, as load returns its own messages. In the replace
        // row the read is still told once, though its set has been replaced.
        QCOMPARE(loaded.count(), firstUse == QLatin1String("load") ? 0 : 1);
        if (firstUse != QLatin1String("load"))
            QVERIFY(!loaded.first().first().toStringList().isEmpty()); // the folder cut short
    }

    // The spy outlives the store but keeps its own count, so it can be asked after the store is
    // gone. The queued calls are run first, so that a late notice would have had its chance to
    // arrive.
    void storeGoesWhileReading()
    {
        QByteArray document = "<root>";
        for (int i = 0; i < 20000; ++i)
            document += "<a href=\"u\">t</a>";
        document += "</root>";
        const QString file = path(QStringLiteral("BookMarks.html"));
        QVERIFY(writeFile(file, document));
        auto store = std::make_unique<BookmarkStore>();
        QSignalSpy loaded(store.get(), &BookmarkStore::loaded);
        store->loadInBackground(file);
        store.reset(); // waits for the worker; its notice dies with the store
        QVERIFY(queuedCallsHaveRun());
        QCOMPARE(loaded.count(), 0);
    }
};

// The test class is declared in this source file, so its moc output is included here, below the
// class it refers to.
MISTPANE_TEST_MAIN(BookmarkStoreTest)
#include "tst_bookmarkstore.moc"
