// The real program killed (SIGKILL) at any moment of its closing saves: the bookmark file
// and the store it leaves are always whole, the earlier ones or the new ones, and the next
// start reads them whole.
#include "bookmarks/BookmarkCommands.h"
#include "bookmarks/BookmarkFile.h"
#include "platform/StoreContent.h"
#include "tests/BookmarkFixtures.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace TestSupport;

namespace {

const QString Settings = QStringLiteral("Software/Tessaloft/Mistpane/");
const QString History = QStringLiteral("Software/Tessaloft/Mistpane/History/");

// Which file stands at the path now: a replaced file is a new one. The inode alone does
// not tell, since a file written twice may get back the number its first replacement freed.
using FileId = std::pair<ino_t, qint64>;
FileId fileId(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {0, 0};
    return {info.st_ino, qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

// 100,000 links in folders of 100, a separator after every tenth, as the program writes them.
QByteArray bookmarkDocument()
{
    BookmarkItem root;
    for (int f = 0; f < 1000; ++f) {
        BookmarkItem *folder =
                root.append(BookmarkItem::createFolder(QStringLiteral("フォルダ %1").arg(f)));
        for (int i = 0; i < 100; ++i) {
            const int n = f * 100 + i;
            folder->append(BookmarkItem::createLink(
                    QStringLiteral("ページ %1 <見出し>").arg(n),
                    QStringLiteral("http://127.0.0.1/page?title=%1&x=%1").arg(n)));
            if (i % 10 == 9)
                folder->append(BookmarkItem::createSeparator());
        }
    }
    return BookmarkFile::write(root);
}

class Home
{
public:
    Home()
    {
        for (const char *sub : {"config/Tessaloft", "data/Tessaloft/Mistpane", "cache"})
            QDir().mkpath(m_dir.filePath(QLatin1String(sub)));
    }
    QString bookmarks() const
    {
        return m_dir.filePath(QStringLiteral("data/Tessaloft/Mistpane/BookMarks.html"));
    }
    QString store() const { return m_dir.filePath(QStringLiteral("config/Tessaloft/Mistpane.json")); }
    // Files beside the two that hold anything else: copies kept aside of a file the program
    // could not read whole, or (temporary) the temporary files of saves that were killed.
    QStringList strayFiles(bool temporary = false) const
    {
        QStringList stray;
        for (const QString &file : {bookmarks(), store()}) {
            const QFileInfo info(file);
            const QRegularExpression saving(QRegularExpression::anchoredPattern(
                    QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.mistpane-saving-[A-Za-z]{6}")));
            // The open tabs' record beside the bookmarks, a save of it a kill cut short (the
            // next start removes that), the mark of a restore, the program's lock and the
            // browsing history with its log are neither.
            static const QRegularExpression session(QStringLiteral(
                    "^(Session\\.json(\\.mistpane-saving-[A-Za-z]{6})?|Session\\.restoring|Mistpane\\.lock(\\.socket)?"
                    "|History\\.sqlite(-wal|-shm)?)$"));
            for (const QString &name : QDir(info.absolutePath()).entryList(QDir::Files)) {
                if (session.match(name).hasMatch())
                    continue;
                if (name != info.fileName() && saving.match(name).hasMatch() == temporary)
                    stray.append(name);
            }
        }
        return stray;
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_dir.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

class KilledSaveTest : public QObject
{
    Q_OBJECT

    // The store must hold every value the program keeps, each of its type, and the history
    // as it was.
    static void checkStore(const Home &home, const QString &bookmarkPath)
    {
        QFile file(home.store());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<StoreContent> store = parseStore(file.readAll());
        QVERIFY2(store, "the store is not whole");
        for (const char *name : {"WindowLeft", "WindowTop", "WindowWidth", "WindowHeight"}) {
            const StoreValue *value = store->value(Settings + QLatin1String(name));
            QVERIFY2(value && value->type == StoreValue::Type::Integer, name);
        }
        QCOMPARE(store->value(Settings + QStringLiteral("SukeLevel"))->number, 1);
        QCOMPARE(store->value(Settings + QStringLiteral("InnerType"))->number, 2);
        QCOMPARE(store->value(Settings + QStringLiteral("BookMark"))->string, bookmarkPath);
        QCOMPARE(store->value(Settings + QStringLiteral("DefaultURL"))->string,
                 QStringLiteral("http://home.example/"));
        QCOMPARE(store->value(History + QStringLiteral("count"))->number, 99);
        for (int i = 0; i < 100; ++i) {
            const StoreValue *entry = store->value(History + QString::number(i));
            QVERIFY(entry);
            QCOMPARE(entry->string, QStringLiteral("履歴 %1 example.com/%1").arg(i));
        }
    }

private slots:
    void killsDuringTheClosingSavesLoseNothing()
    {
        Home home;
        const QByteArray bookmarks = bookmarkDocument();
        QVERIFY(BookmarkFixtures::writeFile(home.bookmarks(), bookmarks));
        QJsonObject store{
                {Settings + QStringLiteral("WindowLeft"), 10},
                {Settings + QStringLiteral("WindowTop"), 20},
                {Settings + QStringLiteral("WindowWidth"), 700},
                {Settings + QStringLiteral("WindowHeight"), 500},
                {Settings + QStringLiteral("SukeLevel"), 1},
                {Settings + QStringLiteral("InnerType"), 2},
                {Settings + QStringLiteral("DefaultURL"), QStringLiteral("http://home.example/")},
                {Settings + QStringLiteral("BookMark"), home.bookmarks()},
                {History + QStringLiteral("count"), 99},
        };
        for (int i = 0; i < 100; ++i)
            store.insert(History + QString::number(i), QStringLiteral("履歴 %1 example.com/%1").arg(i));
        QVERIFY(BookmarkFixtures::writeFile(home.store(), QJsonDocument(store).toJson()));

        const QString address = server().url(QStringLiteral("/page?title=Run")).toString();
        QRandomGenerator random(20240612);
        qint64 savesTake = 0; // from SIGTERM until the store was replaced
        int killedBefore = 0, killedBetween = 0, killedAfter = 0;
        QElapsedTimer budget;
        budget.start();
        // The first run and the last end normally; those between are killed while closing.
        for (int run = 0;; ++run) {
            const bool last = run > 2 && budget.elapsed() > 35000;
            QProcess program;
            program.setProcessEnvironment(home.environment());
            program.start(QStringLiteral(MISTPANE_BINARY), {address});
            QVERIFY(program.waitForStarted());
            const auto pid = pid_t(program.processId());
            QTRY_VERIFY_WITH_TIMEOUT(catches(pid, SIGTERM), 60000);
            // What a kill at the rename left behind is gone once the program runs again.
            QCOMPARE(home.strayFiles(true), QStringList());
            const FileId bookmarksBefore = fileId(home.bookmarks());
            const FileId storeBefore = fileId(home.store());

            QElapsedTimer closing;
            QCOMPARE(::kill(pid, SIGTERM), 0);
            closing.start();
            if (run == 0) {
                // How long the saves take here, to spread the kills over them: the bookmarks,
                // then the store (once: the bookmark file's path is recorded already).
                FileId store = storeBefore;
                int storeWrites = 0;
                while (storeWrites < 1 && program.state() == QProcess::Running) {
                    if (const FileId now = fileId(home.store()); now != store && now.first != 0) {
                        store = now;
                        ++storeWrites;
                    }
                    QThread::usleep(500);
                    program.waitForFinished(0);
                }
                savesTake = std::max<qint64>(closing.elapsed(), 20);
            } else if (!last) {
                QThread::usleep(quint64(random.bounded(savesTake * 5 / 4)) * 1000);
                ::kill(pid, SIGKILL);
            }
            QVERIFY(program.state() == QProcess::NotRunning || program.waitForFinished(60000));
            if (run == 0 || last) {
                QCOMPARE(program.exitStatus(), QProcess::NormalExit);
                QCOMPARE(program.exitCode(), 0);
                // Both were written anew.
                QVERIFY(fileId(home.bookmarks()) != bookmarksBefore);
                QVERIFY(fileId(home.store()) != storeBefore);
            } else {
                const bool bookmarksSaved = fileId(home.bookmarks()) != bookmarksBefore;
                const bool storeSaved = fileId(home.store()) != storeBefore;
                (bookmarksSaved ? storeSaved ? killedAfter : killedBetween : killedBefore)++;
            }

            // Whole: the bookmarks as they were (the program writes the same document), the
            // store with every value, nothing read in part and kept aside.
            const QByteArray saved = BookmarkFixtures::readFile(home.bookmarks());
            QVERIFY2(saved == bookmarks,
                     qPrintable(QStringLiteral("run %1: the bookmark file has %2 bytes, not %3")
                                        .arg(run).arg(saved.size()).arg(bookmarks.size())));
            checkStore(home, home.bookmarks());
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(home.strayFiles(), QStringList());
            if (last)
                break;
        }
        qInfo("saves take about %lld ms here; killed before the bookmarks were saved %d times, "
              "between the saves %d times, after both %d times",
              savesTake, killedBefore, killedBetween, killedAfter);
    }

    // A full disk as the program meets it: every write past a few hundred bytes fails. The
    // closing saves fail, the good files stay byte for byte and the next start reads them.
    // The signal a write past the limit raises keeps its default (the end of the process):
    // the program must not die of it.
    void signalledOnAFullDiskKeepsBothFiles()
    {
        Home home;
        const QByteArray bookmarks = BookmarkFixtures::Declaration
                + "<root>\n\t<a href=\"http://127.0.0.1:1/a\">一つ目のブックマーク</a>\n"
                  "\t<a href=\"http://127.0.0.1:1/b\">二つ目のブックマーク</a>\n"
                  "\t<a href=\"http://127.0.0.1:1/c\">三つ目のブックマーク</a>\n</root>\n";
        QVERIFY(BookmarkFixtures::writeFile(home.bookmarks(), bookmarks));
        QJsonObject values{{Settings + QStringLiteral("DefaultURL"), QStringLiteral("http://home.example/")},
                           {Settings + QStringLiteral("BookMark"), home.bookmarks()},
                           {Settings + QStringLiteral("SukeLevel"), 2}};
        for (int i = 0; i < 10; ++i)
            values.insert(History + QString::number(i), QStringLiteral("履歴 %1").arg(i));
        values.insert(History + QStringLiteral("count"), 9);
        const QByteArray store = QJsonDocument(values).toJson();
        QVERIFY(BookmarkFixtures::writeFile(home.store(), store));
        QVERIFY(store.size() > 200 && bookmarks.size() > 200);

        QProcess program;
        program.setProcessEnvironment(home.environment());
        program.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit full{200, 200};
            setrlimit(RLIMIT_FSIZE, &full);
        });
        program.start(QStringLiteral(MISTPANE_BINARY), {QStringLiteral("about:blank")});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(catches(program.processId(), SIGTERM), 60000);
        QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QString output = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(output.contains(QStringLiteral("cannot write")) && output.contains(qt_error_string(EFBIG)),
                 qPrintable(output));
        QCOMPARE(BookmarkFixtures::readFile(home.bookmarks()), bookmarks);
        QCOMPARE(BookmarkFixtures::readFile(home.store()), store);
        QCOMPARE(home.strayFiles(), QStringList());
    }
};

MISTPANE_TEST_MAIN(KilledSaveTest)
#include "tst_killedsave.moc"
