// Where the bookmark file is read and saved, and what a save may replace.
#include "bookmarks/BookmarkStore.h"
#include "app/Startup.h"
#include "tests/BookmarkFixtures.h"
#include "tests/BookmarkOutline.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;
using namespace BookmarkFixtures;

class BookmarkStoreTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    static QStringList keptCopies(const QString &target)
    {
        const QFileInfo info(target);
        return QDir(info.absolutePath())
                .entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files, QDir::Name);
    }

private slots:
    void init()
    {
        clearSettings();
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void startPath_data()
    {
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<bool>("useRecorded");
        QTest::newRow("nothing recorded") << QString() << false;
        QTest::newRow("recorded file exists") << QStringLiteral("saved/BookMarks.html") << true;
        QTest::newRow("recorded file gone") << QStringLiteral("gone/BookMarks.html") << false;
        QTest::newRow("recorded path is a folder") << QStringLiteral("saved") << false;
    }

    void startPath()
    {
        QFETCH(QString, recorded);
        QFETCH(bool, useRecorded);
        QVERIFY(writeFile(path(QStringLiteral("saved/BookMarks.html")), "<root/>"));
        if (!recorded.isEmpty())
            recordPath(path(recorded));
        const QString program = path(QStringLiteral("program/"));
        QCOMPARE(BookmarkStore::startPath(program),
                 useRecorded ? path(recorded) : program + QStringLiteral("BookMarks.html"));
        QCOMPARE(recordedPath(), recorded.isEmpty() ? QString() : path(recorded)); // unchanged
    }

    void savePathIsInTheProductFolder()
    {
        QCOMPARE(BookmarkStore::savePath(),
                 Startup::applicationDataFolder() + QStringLiteral("/Tessaloft/Mistpane/BookMarks.html"));
    }

    void firstSaveCreatesFoldersAndRecordsThePath()
    {
        BookmarkStore store;
        QVERIFY(store.load(path(QStringLiteral("program/BookMarks.html"))).isEmpty());
        QCOMPARE(store.readStatus(), BookmarkFile::ReadStatus::Missing);
        const QString target = path(QStringLiteral("data/Tessaloft/Mistpane/BookMarks.html"));
        QVERIFY(store.save(target));
        QCOMPARE(readFile(target), Declaration + "<root/>\n");
        QCOMPARE(recordedPath(), target);
        QVERIFY(store.keptAsidePath().isEmpty());
    }

    void failedSaveLeavesFileAndRecordedPath()
    {
        // Read from the recorded file, then saving where no folder can be made.
        const QString old = path(QStringLiteral("old/BookMarks.html"));
        const QByteArray content = Declaration + "<root>\n\t<a href=\"u\">t</a>\n</root>\n";
        QVERIFY(writeFile(old, content));
        recordPath(old);
        BookmarkStore store;
        store.load(old);
        store.appendLink(QStringLiteral("new"), QStringLiteral("n"));
        QVERIFY(writeFile(path(QStringLiteral("plain")), "not a folder"));
        QString error;
        QVERIFY(!store.save(path(QStringLiteral("plain/Mistpane/BookMarks.html")), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readFile(old), content);
        QCOMPARE(recordedPath(), old);
    }

    void failedSaveInReadOnlyFolderLeavesTheOldFile()
    {
        const QString folder = path(QStringLiteral("locked"));
        const QString target = folder + QStringLiteral("/BookMarks.html");
        const QByteArray content = Declaration + "<root>\n\t<a href=\"u\">t</a>\n</root>\n";
        QVERIFY(writeFile(target, content));
        recordPath(target);
        BookmarkStore store;
        store.load(target);
        store.appendLink(QStringLiteral("new"), QStringLiteral("n"));
        if (!makeReadOnly(folder))
            QSKIP("this file system offers no read-only folder to root (chattr +i failed)");
        const bool saved = store.save(target);
        makeWritable(folder);
        QVERIFY(!saved);
        QCOMPARE(readFile(target), content);
        QCOMPARE(recordedPath(), target);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"BookMarks.html"});
    }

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
        QTest::newRow("a folder cut short")
                << QByteArray("<root><dir title='f'><a href='1'><b/></a></dir></root>") << true
                << QStringLiteral(".unreadable-");
        QTest::newRow("empty file") << QByteArray() << true << QString();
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
            QCOMPARE(readFile(store.keptAsidePath()), content);
        }
        QVERIFY(readFile(target).contains("<a href=\"http://added/\">added</a>"));

        // What this run wrote is its own: later saves keep nothing more aside.
        store.appendLink(QStringLiteral("again"), QStringLiteral("a"));
        QVERIFY(store.save(target));
        QCOMPARE(keptCopies(target), copies);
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
        QCOMPARE(changed.count(), 2);
        QCOMPARE(outline(store.root()), QStringList{"-"});
    }
};

MISTPANE_TEST_MAIN(BookmarkStoreTest)
#include "tst_bookmarkstore.moc"
