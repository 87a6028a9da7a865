// The per-user settings store: types are kept, missing values read as a registry reads
// them, key and value names ignore case, an unreadable file is kept aside and a failed
// write leaves the old file whole.
#include "platform/RegistryBatch.h"
#include "platform/StoreContent.h"
#include "platform/TRegistry.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace TestSupport;

namespace {

// Checks the settings store from the values held in memory down to the bytes on disk. TRegistry
// writes go to memory first; closing a key starts the replacement of the JSON file, which a save
// worker finishes, unless a RegistryBatch holds it back until its commit. Tests that look at the
// file therefore read it through readFile, which waits for the worker, and tests that need a fresh
// program start plant a file with writeStore, which also reloads the memory. The last test leaves
// the store out and feeds parseStore and serializeStore directly.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed check in a helper returns from the helper only: the test is marked as failed, but
    // its caller goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The store file as the program finds it at its start.
QString writeStore(const QByteArray &bytes)
{
    TRegistry::waitForSaves(); // a replacement on its way would land after this file
    writeFile(TRegistry::storageLocation(), bytes);
    // The reload stands for a program start. Its result is the notice for the user, empty when the
    // file was read without trouble.
    return TRegistry::reloadStore();
}

// A missing file and an empty one both give an empty array, so tests that must tell them apart
// also look at the folder.
QByteArray readFile(const QString &path)
{
    TRegistry::waitForSaves(); // the store is replaced on the save worker
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden entries and folders are listed too, so that a temporary file left by a save shows up
// whatever its name. The file itself is part of the list.
QStringList filesBeside(const QString &path)
{
    const QFileInfo info(path);
    return info.dir().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

// All tests run in one process and share the one store in memory, so a new TRegistry object does
// not by itself prove that a value reached the disk; that takes readFile or reloadStore.
class RegistryTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearSettings(); }

    // A missing value reads differently by type: no integer at all, but an empty text. readString
    // keeps its nullopt for a value that exists with another type.
    void missingKeyAndValues()
    {
        TRegistry registry;
        QVERIFY(!registry.openKeyReadOnly(QStringLiteral("Software/Nobody")));
        QCOMPARE(registry.readInteger(QStringLiteral("n")), std::nullopt);
        QCOMPARE(registry.readString(QStringLiteral("s")), QString());
        QVERIFY(!registry.writeString(QStringLiteral("s"), QStringLiteral("x")));
        // Without creating, a missing key cannot be opened for writing either.
        QVERIFY(!registry.openKey(QStringLiteral("Software/Nobody"), false));
        QVERIFY(!registry.writeInteger(QStringLiteral("n"), 1));
        // Closing succeeds although no key was ever opened, and with nothing written it must not
        // create a file.
        QVERIFY(registry.closeKey());
        QVERIFY(!QFileInfo::exists(TRegistry::storageLocation()));
    }

    void valuesKeepTheirTypeAcrossInstances()
    {
        {
            TRegistry registry;
            QVERIFY(registry.openKey(QStringLiteral("Software/Test"), true));
            QVERIFY(registry.writeInteger(QStringLiteral("Number"), -7));
            // Both ends of the 32-bit range must come back unchanged; a stored number beyond it is
            // no integer to readInteger, as the "Big" value of a later test shows.
            QVERIFY(registry.writeInteger(QStringLiteral("Max"), std::numeric_limits<qint32>::max()));
            QVERIFY(registry.writeInteger(QStringLiteral("Min"), std::numeric_limits<qint32>::min()));
            QVERIFY(registry.writeString(QStringLiteral("Digits"), QStringLiteral("42")));
            QVERIFY(registry.writeString(QStringLiteral("Empty"), QString()));
            QVERIFY(registry.writeString(QStringLiteral("Text"), QStringLiteral("日本 http://a.b/\n\"q\"")));
            QVERIFY(registry.closeKey());
        }
        TRegistry registry;
        // Written as Software/Test and opened with backslashes and a leading separator: both
        // spellings name the same key.
        QVERIFY(registry.openKeyReadOnly(QStringLiteral("\\Software\\Test")));
        QCOMPARE(registry.readInteger(QStringLiteral("Number")), -7);
        QCOMPARE(registry.readInteger(QStringLiteral("Max")), std::numeric_limits<qint32>::max());
        QCOMPARE(registry.readInteger(QStringLiteral("Min")), std::numeric_limits<qint32>::min());
        QCOMPARE(registry.readString(QStringLiteral("Text")), QStringLiteral("日本 http://a.b/\n\"q\""));
        QCOMPARE(registry.readString(QStringLiteral("Empty")), QString());
        // An empty text and a missing value read alike, so only valueExists tells that this one
        // was stored.
        QVERIFY(registry.valueExists(QStringLiteral("Empty")));
        // An integer is not text and text is not an integer, whatever it looks like.
        QCOMPARE(registry.readString(QStringLiteral("Number")), std::nullopt);
        QCOMPARE(registry.readInteger(QStringLiteral("Digits")), std::nullopt);
        // Read-only: nothing is written.
        QVERIFY(!registry.writeInteger(QStringLiteral("Number"), 1));
        QCOMPARE(registry.readInteger(QStringLiteral("Number")), -7);
        // A subkey is a key of its own, and a value name does not reach into one.
        QVERIFY(registry.openKeyReadOnly(QStringLiteral("Software")));
        // The value's full path is Software/Test/Number, just what joining the open key "Software"
        // and the name "Test/Number" would give. The lookup must refuse such a name and not simply
        // join the two.
        QVERIFY(!registry.valueExists(QStringLiteral("Test/Number")));
        QCOMPARE(registry.readInteger(QStringLiteral("Test/Number")), std::nullopt);
    }

    void keyAndValueNamesIgnoreCase()
    {
        {
            TRegistry registry;
            registry.openKey(QStringLiteral("\\Software\\Tessaloft\\Mistpane"), true);
            registry.writeString(QStringLiteral("DefaultURL"), QStringLiteral("first"));
            registry.writeInteger(QStringLiteral("SukeLevel"), 1);
            QVERIFY(registry.closeKey());
        }
        {
            TRegistry registry;
            // Opened without leave to create, so success shows that the key was found under the
            // other spelling, not made anew.
            QVERIFY(registry.openKey(QStringLiteral("\\SOFTWARE\\tessaloft\\MISTPANE"), false));
            QCOMPARE(registry.readString(QStringLiteral("defaulturl")), QStringLiteral("first"));
            QVERIFY(registry.writeString(QStringLiteral("DEFAULTURL"), QStringLiteral("second")));
            QVERIFY(registry.closeKey());
        }
        TRegistry registry;
        // A slash at the end of the path makes no difference either.
        QVERIFY(registry.openKeyReadOnly(QStringLiteral("Software/Tessaloft/Mistpane/")));
        QCOMPARE(registry.readString(QStringLiteral("DefaultURL")), QStringLiteral("second"));
        QCOMPARE(registry.readInteger(QStringLiteral("sukelevel")), 1);
        // One value, kept under the spelling it was first stored with.
        const QJsonObject stored =
                QJsonDocument::fromJson(readFile(TRegistry::storageLocation())).object();
        // QJsonObject gives its keys sorted, which fixes the order of the expected list. A second
        // entry for DEFAULTURL would make it three long.
        QCOMPARE(stored.keys(), (QStringList{QStringLiteral("Software/Tessaloft/Mistpane/DefaultURL"),
                                             QStringLiteral("Software/Tessaloft/Mistpane/SukeLevel")}));
    }

    void storedFileHoldsNumbersAndTexts()
    {
        TRegistry registry;
        // The file is one flat object: each member is named by the key's path, a slash and the
        // value's name, so "count" in Software/Test/Sub becomes Software/Test/Sub/count. No nested
        // objects are made for the keys.
        registry.openKey(QStringLiteral("Software/Test/Sub"), true);
        registry.writeInteger(QStringLiteral("count"), 99);
        registry.writeString(QStringLiteral("0"), QStringLiteral("a.b"));
        QVERIFY(registry.closeKey());

        const QJsonObject stored =
                QJsonDocument::fromJson(readFile(TRegistry::storageLocation())).object();
        QCOMPARE(stored.value(QStringLiteral("Software/Test/Sub/count")).toInteger(), 99);
        QCOMPARE(stored.value(QStringLiteral("Software/Test/Sub/0")).toString(),
                 QStringLiteral("a.b"));
        // A new store is the user's own.
        QCOMPARE(QFile::permissions(TRegistry::storageLocation())
                         & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

    void expandableTextReadsAsText()
    {
        // Text with variables is stored as an object with one "expand" member. It reads as plain
        // text with %USERPROFILE% left as it stands; putting in the variable's value is not the
        // store's work.
        writeStore(R"({"Software/T/Path": {"expand": "%USERPROFILE%\\x"}})");
        TRegistry registry;
        QVERIFY(registry.openKeyReadOnly(QStringLiteral("Software/T")));
        QCOMPARE(registry.readString(QStringLiteral("Path")), QStringLiteral("%USERPROFILE%\\x"));
        QCOMPARE(registry.readInteger(QStringLiteral("Path")), std::nullopt);
    }

    void valueOfAnotherTypeReadsAsNeitherAndIsKept()
    {
        writeStore(R"({"Software/T/Flag": true, "Software/T/Big": 5000000000, "Software/T/Half": 1.5,
                      "Software/T/List": [1], "Software/T/Null": null, "Software/T/Obj": {"a": 1}})");
        {
            TRegistry registry;
            QVERIFY(registry.openKey(QStringLiteral("Software/T"), false));
            // Each value misses both types: 5000000000 is above the 32-bit maximum of 2147483647,
            // 1.5 has a fraction, and the object has no "expand" member. They exist all the same,
            // so readString gives nullopt here and not the empty text of a missing value.
            for (const char *name : {"Flag", "Big", "Half", "List", "Null", "Obj"}) {
                QVERIFY(registry.valueExists(QLatin1String(name)));
                QCOMPARE(registry.readInteger(QLatin1String(name)), std::nullopt);
                QCOMPARE(registry.readString(QLatin1String(name)), std::nullopt);
            }
            // The write makes the whole file be stored anew, which is when values the program
            // cannot read could get lost.
            QVERIFY(registry.writeInteger(QStringLiteral("n"), 1));
            QVERIFY(registry.closeKey());
        }
        // As a registry keeps a value of a type it was not asked about.
        const QJsonObject stored =
                QJsonDocument::fromJson(readFile(TRegistry::storageLocation())).object();
        QCOMPARE(stored.value(QStringLiteral("Software/T/Flag")), QJsonValue(true));
        QCOMPARE(stored.value(QStringLiteral("Software/T/Half")), QJsonValue(1.5));
        QCOMPARE(stored.value(QStringLiteral("Software/T/List")), QJsonValue(QJsonArray{1}));
        QCOMPARE(stored.value(QStringLiteral("Software/T/n")).toInteger(), 1);
        // A value of an unknown type does not make the store unreadable: nothing was put aside.
        QCOMPARE(filesBeside(TRegistry::storageLocation()), QStringList{QStringLiteral("Mistpane.json")});
    }

    void unreadableStoreGivesDefaultsAndIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QByteArray garbage;
        // A fixed seed gives the same bytes on every run, so a failure can be repeated.
        QRandomGenerator generator(8);
        for (int i = 0; i < 512; ++i)
            garbage.append(char(generator.bounded(256)));
        const QByteArray valid = R"({"Software/T/n": 1, "Software/T/s": "text"})";
        QTest::newRow("not json") << QByteArray("{ not json");
        QTest::newRow("an array") << QByteArray("[1, 2]");
        QTest::newRow("a bare text") << QByteArray("\"Software\"");
        // The text has 43 bytes, so the first 21 remain: the value n is whole and the cut falls
        // just after the quote that opens the second name. The test expects n to be lost as well,
        // not rescued.
        QTest::newRow("truncated") << valid.left(valid.size() / 2);
        QTest::newRow("binary garbage") << garbage;
        // The length is given because the constructor would otherwise stop at the first nul: 19
        // bytes of valid JSON and three nul bytes make 22.
        QTest::newRow("nul bytes") << QByteArray("{\"Software/T/n\": 1}\0\0\0", 22);
        QTest::newRow("not utf-8") << QByteArray("{\"Software/T/s\": \"\xff\xfe\"}");
        // The names differ in case only, so they mean one value, and nothing tells which of the
        // two numbers holds.
        QTest::newRow("one value twice") << QByteArray(R"({"Software/T/n": 1, "software/t/N": 2})");
        // A save cut short by a full disk leaves nothing: that is no empty store.
        QTest::newRow("empty") << QByteArray();
        // Well-formed JSON, so its size is the only ground for refusing it: 4 MiB of text and 20
        // bytes around it.
        QTest::newRow("too large") << (QByteArray(R"({"Software/T/s": ")")
                                       + QByteArray(4 * 1024 * 1024, 'x') + "\"}");
    }

    void unreadableStoreGivesDefaultsAndIsKeptAside()
    {
        QFETCH(QByteArray, content);
        const QString location = TRegistry::storageLocation();
        // Kept aside as soon as it is read, and the user is told where.
        const QString notice = writeStore(content);
        QVERIFY(TRegistry::storeValuesLost());
        QVERIFY2(notice.contains(QStringLiteral(".unreadable-")), qPrintable(notice));
        // The file was moved, not copied, so its place is free for the new store that the write
        // below creates.
        QVERIFY(!QFileInfo::exists(location));
        {
            TRegistry registry;
            // Nothing of the old content is taken over, not even from the rows whose text holds a
            // whole value.
            QVERIFY(!registry.openKeyReadOnly(QStringLiteral("Software/T")));
            QCOMPARE(registry.readInteger(QStringLiteral("n")), std::nullopt);
            QCOMPARE(registry.readString(QStringLiteral("s")), QString());
            QVERIFY(registry.openKey(QStringLiteral("Software/T"), true));
            QVERIFY(registry.writeInteger(QStringLiteral("m"), 3));
            QVERIFY(registry.closeKey());
        }
        TRegistry registry;
        QVERIFY(registry.openKeyReadOnly(QStringLiteral("Software/T")));
        QCOMPARE(registry.readInteger(QStringLiteral("m")), 3);
        QCOMPARE(registry.readInteger(QStringLiteral("n")), std::nullopt);
        const QFileInfo info(location);
        const QStringList aside =
                info.dir().entryList({info.fileName() + QStringLiteral(".unreadable-*")});
        // The save that followed must neither put a second file aside nor write over the first.
        QCOMPARE(aside.size(), 1);
        // Compared byte by byte: what is kept must still allow the user to recover the settings by
        // hand.
        QCOMPARE(readFile(info.dir().filePath(aside.first())), content);
        // Removed because each row counts the files put aside and expects just one.
        QFile::remove(info.dir().filePath(aside.first()));
    }

    void aSecondUnreadableFileIsKeptBesideTheFirst()
    {
        const QString location = TRegistry::storageLocation();
        // The save in each round puts a readable store in place, so the second round starts with a
        // new unreadable file while the first is still kept beside it.
        for (const QByteArray &content : {QByteArray("{one"), QByteArray("{two")}) {
            writeStore(content);
            TRegistry registry;
            registry.openKey(QStringLiteral("Software/T"), true);
            registry.writeInteger(QStringLiteral("n"), 1);
            QVERIFY(registry.closeKey());
        }
        const QFileInfo info(location);
        const QStringList aside =
                info.dir().entryList({info.fileName() + QStringLiteral(".unreadable-*")});
        QCOMPARE(aside.size(), 2);
        QByteArrayList kept;
        for (const QString &name : aside) {
            kept.append(readFile(info.dir().filePath(name)));
            QFile::remove(info.dir().filePath(name));
        }
        // The folder lists the files by name, which need not follow the order they were written
        // in, so the contents are sorted before the comparison.
        std::sort(kept.begin(), kept.end());
        QCOMPARE(kept, (QByteArrayList{"{one", "{two"}));
    }

    void aWriteThatFailsMidwayLeavesTheOldFileWhole()
    {
        const QString location = TRegistry::storageLocation();
        {
            TRegistry registry;
            registry.openKey(QStringLiteral("Software/T"), true);
            registry.writeString(QStringLiteral("s"), QStringLiteral("old"));
            QVERIFY(registry.closeKey());
        }
        // The file as it was after a good save; the failed one must leave exactly these bytes.
        const QByteArray old = readFile(location);

        // A full disk, as far as this process can tell: writes past 4 KB fail.
        std::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ at its default, passing the limit would end the process; ignored, the write
        // fails with EFBIG, which is the error expected below.
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Only the soft limit is lowered. The hard one stays, so the process may raise the limit
        // again without special rights.
        rlimit small = saved;
        small.rlim_cur = 4096;
        bool stored = true;
        QString error;
        {
            TRegistry registry;
            registry.openKey(QStringLiteral("Software/T"), true);
            registry.writeString(QStringLiteral("s"), QString(100000, QLatin1Char('x')));
            // The limit holds for the whole process, the save worker included. It is set just
            // before the save begins and lifted only once waitForSaves has returned; lifted
            // sooner, the 100000 characters might still get through.
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
            // True although the save will fail: closing reports only that it was begun, and
            // waitForSaves brings the result and the error text.
            QVERIFY(registry.closeKey()); // begun on the save worker
            stored = TRegistry::waitForSaves(&error);
            setrlimit(RLIMIT_FSIZE, &saved);
        }
        QVERIFY(!stored);
        QCOMPARE(error, qt_error_string(EFBIG));
        QCOMPARE(readFile(location), old);
        // The half-written replacement must be gone too, not left beside the store.
        QCOMPARE(filesBeside(location), QStringList{QStringLiteral("Mistpane.json")});
        // The next start reads the old file whole.
        QVERIFY(TRegistry::reloadStore().isEmpty());
        // Before the reload the memory still held the long text, so reading "old" here shows that
        // the value came from the file.
        TRegistry registry;
        registry.openKeyReadOnly(QStringLiteral("Software/T"));
        QCOMPARE(registry.readString(QStringLiteral("s")), QStringLiteral("old"));
    }

    void aStoreThatIsNoRegularFileIsNeitherReadNorReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a link to a FIFO") << "link-fifo";
        QTest::newRow("a link to /dev/zero") << "link-zero";
    }

    void aStoreThatIsNoRegularFileIsNeitherReadNorReplaced()
    {
        // Opening a FIFO would block the start for ever, /dev/zero would never end; and a
        // save must not put a regular file where the device or FIFO was.
        QFETCH(QString, kind);
        const QString location = TRegistry::storageLocation();
        const QString fifo = QFileInfo(location).absolutePath() + QStringLiteral("/fifo");
        QDir().mkpath(QFileInfo(location).absolutePath());
        // The folder gets something inside it, so that the check at the end can tell whether it
        // was left untouched or emptied and replaced.
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(location + QStringLiteral("/inside")));
        // Serves two rows: "fifo" makes the FIFO at the store's own place, "link-fifo" makes it
        // beside the store, and the link to it follows.
        if (kind.contains(QLatin1String("fifo")))
            QCOMPARE(::mkfifo(QFile::encodeName(kind == QLatin1String("fifo") ? location : fifo), 0600), 0);
        if (kind == QLatin1String("link-fifo"))
            QVERIFY(QFile::link(fifo, location));
        if (kind == QLatin1String("link-zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), location));

        const QString notice = TRegistry::reloadStore();
        QVERIFY2(notice.contains(location), qPrintable(notice));
        QVERIFY(TRegistry::storeValuesLost());
        TRegistry registry;
        QVERIFY(!registry.openKeyReadOnly(QStringLiteral("Software/T")));
        QVERIFY(registry.openKey(QStringLiteral("Software/T"), true));
        // The write succeeds because it only reaches memory. The refusal comes from closeKey, at
        // once this time and with an error text, since the place is known to be unusable.
        QVERIFY(registry.writeInteger(QStringLiteral("n"), 1));
        QVERIFY(!registry.closeKey());
        QVERIFY(!registry.errorString().isEmpty());

        // isFile follows a link while isSymLink looks at the link itself. Together they show that
        // the link is still there and still leads to something that is no regular file.
        const QFileInfo after(location);
        if (kind == QLatin1String("folder"))
            QVERIFY(QFileInfo(location + QStringLiteral("/inside")).isDir());
        else if (kind == QLatin1String("fifo"))
            QVERIFY(!after.isSymLink() && !after.isFile() && after.exists());
        else
            QVERIFY(after.isSymLink() && !after.isFile());
        QVERIFY(QDir(location).removeRecursively() || QFile::remove(location));
        QFile::remove(fifo);
    }

    void aConfigFolderThatIsAFileFailsTheWriteAndReadsAsDefaults()
    {
        const QString folder = QFileInfo(TRegistry::storageLocation()).absolutePath();
        QVERIFY(QDir(folder).removeRecursively());
        // writeFile creates the parent folders only, so a regular file now stands where the
        // store's folder belongs, and no folder can be made there.
        writeFile(folder, "not a folder");
        TRegistry registry;
        QVERIFY(!registry.openKeyReadOnly(QStringLiteral("Software/T")));
        QCOMPARE(registry.readInteger(QStringLiteral("n")), std::nullopt);
        QVERIFY(registry.openKey(QStringLiteral("Software/T"), true));
        // As long as the program runs it can work with its values in memory; only storing them
        // fails, and closeKey says so.
        QVERIFY(registry.writeInteger(QStringLiteral("n"), 1));
        QVERIFY(!registry.closeKey());
        // The save must not clear the way for itself by replacing the file.
        QCOMPARE(readFile(folder), QByteArray("not a folder"));
        // Taken away again, or the store's folder could not be made for the tests that follow.
        QVERIFY(QFile::remove(folder));
    }

    void theStoreIsReadOnceAtTheStart()
    {
        // Every key reads from memory: a file changed behind the program's back is not read
        // again, and the next write replaces it whole with what the program holds.
        QVERIFY(writeStore(R"({"Software/T/n": 1})").isEmpty());
        // Written with writeFile and not writeStore, which would reload the memory and hide the
        // difference this test is about.
        writeFile(TRegistry::storageLocation(), R"({"Software/T/n": 2, "Software/T/other": 3})");
        TRegistry registry;
        QVERIFY(registry.openKey(QStringLiteral("Software/T"), false));
        QCOMPARE(registry.readInteger(QStringLiteral("n")), 1);
        QCOMPARE(registry.readInteger(QStringLiteral("other")), std::nullopt);
        QVERIFY(registry.writeInteger(QStringLiteral("m"), 4));
        QVERIFY(registry.closeKey());
        // The program held n = 1 and added m = 4, and that is all the file holds: the 2 and
        // "other" from the outside change are gone.
        QCOMPARE(QJsonDocument::fromJson(readFile(TRegistry::storageLocation())).object(),
                 (QJsonObject{{"Software/T/n", 1}, {"Software/T/m", 4}}));
    }

    void twoKeysOpenAtOnceBothKeepTheirWrites()
    {
        TRegistry first;
        first.openKey(QStringLiteral("Software/T"), true);
        // The first key now has a write that is not yet saved while the second opens, writes and
        // closes. If each object kept a copy of its own, closing the first would bring back a
        // state without b.
        first.writeInteger(QStringLiteral("a"), 1);
        {
            TRegistry second;
            second.openKey(QStringLiteral("Software/T"), true);
            second.writeInteger(QStringLiteral("b"), 2);
            QVERIFY(second.closeKey());
        }
        QVERIFY(first.closeKey());
        TRegistry registry;
        registry.openKeyReadOnly(QStringLiteral("Software/T"));
        QCOMPARE(registry.readInteger(QStringLiteral("a")), 1);
        QCOMPARE(registry.readInteger(QStringLiteral("b")), 2);
    }

    void aBatchReplacesTheFileOnceAtItsEnd()
    {
        const QString location = TRegistry::storageLocation();
        // While the batch is open, closing a key succeeds but leaves the file alone; commit then
        // stores both keys in one replacement.
        RegistryBatch batch;
        for (const char *key : {"Software/A", "Software/B"}) {
            TRegistry registry;
            registry.openKey(QLatin1String(key), true);
            QVERIFY(registry.writeInteger(QStringLiteral("n"), 1));
            // True means that the value is accepted, not that it is on disk: the file still does
            // not exist.
            QVERIFY(registry.closeKey());
            QVERIFY(!QFileInfo::exists(location));
        }
        QVERIFY(batch.commit());
        for (const char *key : {"Software/A", "Software/B"}) {
            TRegistry registry;
            QVERIFY(registry.openKeyReadOnly(QLatin1String(key)));
            QCOMPARE(registry.readInteger(QStringLiteral("n")), 1);
        }
    }

    void aBatchThatCannotBeStoredSaysSo()
    {
        const QString folder = QFileInfo(TRegistry::storageLocation()).absolutePath();
        QVERIFY(QDir(folder).removeRecursively());
        writeFile(folder, "not a folder");
        RegistryBatch batch;
        TRegistry registry;
        registry.openKey(QStringLiteral("Software/A"), true);
        registry.writeInteger(QStringLiteral("n"), 1);
        // Its result is not checked, as storing is left to the batch; the failure has to come out
        // of commit.
        registry.closeKey();
        QVERIFY(!batch.commit());
        QVERIFY(QFile::remove(folder));
    }

    void readerTakesAnyBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        // The parser takes no bytes as an empty store, while an empty store file counts as
        // unreadable in the test above. That decision belongs to the loading of the file, not to
        // parseStore.
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("blank") << QByteArray(" \n\t ") << true;
        QTest::newRow("empty object") << QByteArray("{}") << true;
        // A parser that went one call deeper for each bracket without a limit would run out of
        // stack here.
        QTest::newRow("deep nesting") << QByteArray(100000, '[') << false;
        // With the row after it this brackets the depth limit: 500 levels inside a value are read,
        // 5000 are refused.
        QTest::newRow("nested value") << (QByteArray("{\"a\": ") + QByteArray(500, '[')
                                          + QByteArray(500, ']') + "}")
                                      << true;
        QTest::newRow("too deep a value") << (QByteArray("{\"a\": ") + QByteArray(5000, '[')
                                              + QByteArray(5000, ']') + "}")
                                          << false;
        // 1e400 is beyond the range of a double, about 1.8e308, and makes the text unreadable.
        // 1e300 in the next row fits: too big for an integer value, it is kept as a value of
        // another type.
        QTest::newRow("huge number") << QByteArray(R"({"a": 1e400})") << false;
        QTest::newRow("big integer") << QByteArray(R"({"a": 1e300})") << true;
        // An "expand" that holds no text does not spoil the store; like the objects above, it is
        // kept.
        QTest::newRow("expand of a number") << QByteArray(R"({"a": {"expand": 5}})") << true;
        QTest::newRow("empty path") << QByteArray(R"({"": 1, "/": 2})") << false;
        // The seed is fixed because these rows expect a refusal: other seeds might by chance give
        // something readable, such as a single blank. Sizes run from 1 to 299, so none of the rows
        // is empty.
        QRandomGenerator generator(1);
        for (int round = 0; round < 50; ++round) {
            QByteArray random;
            const int size = int(generator.bounded(1, 300));
            for (int i = 0; i < size; ++i)
                random.append(char(generator.bounded(256)));
            QTest::newRow(qPrintable(QStringLiteral("random %1").arg(round))) << random << false;
        }
    }

    void readerTakesAnyBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        // For most random rows the point is that the parser returns at all; a refused text has
        // nothing to write back, so the test ends there.
        const std::optional<StoreContent> content = parseStore(bytes);
        QCOMPARE(content.has_value(), readable);
        if (!content)
            return;
        // What is read is written back as it was read.
        const std::optional<StoreContent> again = parseStore(serializeStore(*content));
        // The text written is not compared with the bytes read, since spacing may differ. It is
        // parsed again and written a second time: equal paths show that no name was lost, and
        // equal texts show that the values held too.
        QVERIFY(again);
        QCOMPARE(again->paths(), content->paths());
        QCOMPARE(serializeStore(*again), serializeStore(*content));
    }
};

MISTPANE_TEST_MAIN(RegistryTest)
#include "tst_registry.moc"
