// The browsing history against the real SQLite in a temporary HOME: what a visit records,
// the suggestions' matching and ranking rules, clearing by range and clearing everything
// without a trace, and the user-file rules: a damaged database, odd files in its place, a
// full disk, a kill in the middle of a write.
#include "history/HistoryDatabase.h"
#include "history/HistoryStore.h"
#include "history/SuggestionRules.h"
#include "platform/UserFile.h"
#include "tests/FileSizeLimit.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestSupport;

namespace {

// The cast comes first so that the whole product is computed in 64 bits. A day is 86,400,000 ms,
// and the 400 days used below make 34,560,000,000, far beyond 32 bits.
constexpr qint64 Day = qint64(24) * 3600 * 1000;

// Latin-1 turns each byte into one character, so a database's raw bytes can be searched for ASCII
// words without any being lost. A file that cannot be opened reads as empty.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// Keeps the order of the suggestions, so a comparison checks the ranking as well as the content.
QStringList urlsOf(const QList<Suggestion> &suggestions)
{
    QStringList urls;
    for (const Suggestion &suggestion : suggestions)
        urls.append(suggestion.url);
    return urls;
}

} // namespace

// Exercises the history from its rules up to the threaded store. The matching and ranking tests
// call SuggestionRules on plain values, most others open a HistoryDatabase on a file in a folder
// made anew by init, and two go through HistoryStore and its signals. The failure tests put odd
// files in the database's place, cap the file size or kill a child process that writes, and then
// open the same path again to see what is left.
class HistoryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;
    QString path() const { return m_folder->filePath(QStringLiteral("History.sqlite")); }

    // Gives back an object even when opening failed, having logged the error, so callers check
    // isOpen. The notice is what the user would be told, and is empty when there is nothing to
    // tell. The connection name is the same each time, so one database is let go before the next
    // is opened.
    std::unique_ptr<HistoryDatabase> opened(QString *notice = nullptr)
    {
        auto database = std::make_unique<HistoryDatabase>(QStringLiteral("test"));
        QString told;
        QString error;
        if (!database->open(path(), &told, &error))
            qWarning("not opened: %s", qPrintable(error));
        if (notice)
            *notice = told;
        return database;
    }

private slots:
    void init()
    {
        // Runs before each data row too, so no row sees another's visits. Assigning the new folder
        // destroys the old object, which deletes its folder from the disk.
        m_folder = std::make_unique<QTemporaryDir>(homeFolder() + QStringLiteral("/history-XXXXXX"));
        QVERIFY(m_folder->isValid());
    }

    // The last column lists the parts of the title to highlight, as start+length in characters: in
    // "The quick fox", "quick" is 4+5 and "fox" 10+3.
    void matchingRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<QString>("titleMarks");
        const QString url = QStringLiteral("https://news.example.com/world/today");
        QTest::newRow("a word of the title") << "quick" << "The quick fox" << url << true << "4+5";
        QTest::newRow("case does not count") << "QUICK" << "The quick fox" << url << true << "4+5";
        QTest::newRow("only at a word's start") << "uick" << "The quick fox" << url << false << "";
        QTest::newRow("every word, title or address") << "fox world" << "The quick fox" << url << true << "10+3";
        // The marks do not wait for a match: "moon" is nowhere, so the page is refused, yet "fox"
        // is still marked.
        QTest::newRow("one word missing") << "fox moon" << "The quick fox" << url << false << "10+3";
        // In an address a word may begin after a dot, so "exam" finds "example"; the title has
        // nothing to mark.
        QTest::newRow("a part of the address") << "exam" << "The quick fox" << url << true << "";
        QTest::newRow("full-width letters typed") << QStringLiteral("ｆｏｘ") << "The quick fox" << url << true << "10+3";
        // Widths are evened out for comparison only. The marks count in the title as it is
        // written, where each full-width letter is one character.
        QTest::newRow("full-width letters in the title") << "fox" << QStringLiteral("The ｆｏｘ") << url << true << "4+3";
        QTest::newRow("full-width digits") << QStringLiteral("２０２７") << "Review 2027" << url << true << "7+4";
        // Japanese has no spaces: a word may begin at any of its characters.
        QTest::newRow("Japanese") << QStringLiteral("天気") << QStringLiteral("今日の天気") << url << true << "3+2";
        QTest::newRow("half-width katakana") << QStringLiteral("ﾃﾝｷ") << QStringLiteral("テンキ予報") << url << true << "0+3";
        // The change from Japanese to Latin script starts a word without a space: "tower" begins
        // at 2.
        QTest::newRow("a Latin word after Japanese") << "tower" << QStringLiteral("東京tower") << url << true << "2+5";
        // Blanks give no words, and no words must match nothing rather than everything.
        QTest::newRow("nothing typed") << "  " << "The quick fox" << url << false << "";
    }

    void matchingRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QString, url);
        QFETCH(bool, matches);
        QFETCH(QString, titleMarks);
        const QStringList words = SuggestionRules::wordsOf(typed);
        QCOMPARE(SuggestionRules::matches(title, url, words), matches);
        // Several marks would be joined by a space, so the order in which they come is compared
        // too.
        QStringList marks;
        for (const auto &[start, length] : SuggestionRules::marks(title, words))
            marks.append(QStringLiteral("%1+%2").arg(start).arg(length));
        QCOMPARE(marks.join(QLatin1Char(' ')), titleMarks);
        // The database's index finds what the rule matches, and only that.
        auto database = opened();
        QString error;
        QVERIFY2(database->recordVisit(url, title, Transition::Link, 1, &error), qPrintable(error));
        // The rule in C++ and the query in the database are two separate ways to match, and this
        // holds them together for every row. The page recorded above is the only one in the file,
        // so the count can only be 1 or 0.
        QCOMPARE(database->suggest(words, 8).size(), matches ? 1 : 0);
    }

    // Frecency: more visits rank higher, older ones count less, typed visits and
    // bookmarks more.
    void rankingRules()
    {
        // A fixed point in time, so the results do not depend on the clock.
        const qint64 now = 1000 * Day;
        // Takes the visits oldest first. A score holds for the time of the visit that made it, so
        // each step hands on both, and rank needs both at the end to compare pages last seen at
        // different times.
        const auto scoreOf = [](const QList<QPair<qint64, Transition>> &visits) {
            double score = 0;
            qint64 last = 0;
            for (const auto &[time, transition] : visits) {
                score = SuggestionRules::scoreAfterVisit(score, last, time, SuggestionRules::visitWeight(transition));
                last = time;
            }
            return SuggestionRules::rank(score, last);
        };
        const double once = scoreOf({{now, Transition::Link}});
        const double twice = scoreOf({{now - Day, Transition::Link}, {now, Transition::Link}});
        const double longAgo = scoreOf({{now - 90 * Day, Transition::Link}, {now - 89 * Day, Transition::Link},
                                        {now - 88 * Day, Transition::Link}});
        const double typed = scoreOf({{now, Transition::Typed}});
        QVERIFY(twice > once);
        QVERIFY(once > longAgo); // three visits three months ago count less than one today
        QVERIFY(typed > once);
        // A bookmark lifts a page above the rank that its visits alone would give it.
        QVERIFY(SuggestionRules::bookmarkRank(once, now) > once);
        // Merged: one entry per address, the bookmark's title, the higher rank.
        const QList<Suggestion> merged = SuggestionRules::merged(
                {{QStringLiteral("Page"), QStringLiteral("http://a/"), false, true, 1.0},
                 {QStringLiteral("Other"), QStringLiteral("http://b/"), false, true, 3.0}},
                {{QStringLiteral("Marked"), QStringLiteral("http://a/"), true, false, 5.0}}, 8);
        QCOMPARE(merged.size(), 2);
        QCOMPARE(merged[0].url, QStringLiteral("http://a/"));
        QCOMPARE(merged[0].title, QStringLiteral("Marked"));
        // The entry keeps both origins, not just that of the half that won.
        QVERIFY(merged[0].bookmark && merged[0].inHistory);
    }

    // Each navigation's record: the page once, its visits, its title as it arrives, what is
    // too long cut.
    void aVisitRecordsThePageAndItsTitle()
    {
        auto database = opened();
        QVERIFY(database->isOpen());
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const QString page = QStringLiteral("https://example.com/garden?id=1");
        QString error;
        // A page may be recorded before its title is known, so an empty title is allowed.
        QVERIFY2(database->recordVisit(page, QString(), Transition::Typed, now - 2 * Day, &error), qPrintable(error));
        QVERIFY2(database->recordVisit(page, QStringLiteral("Tulips"), Transition::Link, now - 60000, &error), qPrintable(error));
        // An empty title on a later visit must not wipe out the one already known, as the check on
        // "Tulips" below shows.
        QVERIFY2(database->recordVisit(page, QString(), Transition::Reload, now - 1000, &error), qPrintable(error));
        QCOMPARE(database->urlCount(), 1);
        QCOMPARE(database->visitCount(), 3);
        // Found by a word of its title and of its address; one entry per day in the window.
        QCOMPARE(urlsOf(database->suggest(SuggestionRules::wordsOf(QStringLiteral("tul")), 8)), QStringList{page});
        QCOMPARE(urlsOf(database->suggest(SuggestionRules::wordsOf(QStringLiteral("garden")), 8)), QStringList{page});
        // The three visits make two entries: the two from the last minute fall on one day and
        // share an entry, and the one from two days ago has its own.
        const QList<HistoryVisit> visits = database->visits({}, 100);
        QCOMPARE(visits.size(), 2);
        // The newest comes first, and a day's entry carries the time of its latest visit.
        QCOMPARE(visits[0].time, now - 1000);
        QCOMPARE(visits[0].title, QStringLiteral("Tulips"));
        // The title the page gives itself later replaces the one it had.
        QVERIFY2(database->setTitle(page, QStringLiteral("Roses"), &error), qPrintable(error));
        // The search index has to follow the change: a word only in the old title may no longer
        // find the page.
        QVERIFY(database->suggest(SuggestionRules::wordsOf(QStringLiteral("tul")), 8).isEmpty());
        QCOMPARE(urlsOf(database->suggest(SuggestionRules::wordsOf(QStringLiteral("rose")), 8)), QStringList{page});
        // A title of a megabyte is kept as its first few kilobytes.
        const QString huge(1 << 20, QLatin1Char('x'));
        QVERIFY2(database->recordVisit(QStringLiteral("https://example.com/huge"), huge, Transition::Link, now, &error), qPrintable(error));
        // The title is one run of a single letter, so the page is found by the word "huge" in its
        // address.
        const QList<Suggestion> found = database->suggest(SuggestionRules::wordsOf(QStringLiteral("huge")), 8);
        QCOMPARE(found.size(), 1);
        // Exactly the limit, so the title was cut and not refused or dropped.
        QCOMPARE(found[0].title.size(), HistoryDatabase::MaxTextLength);
        // The owner's own, log files included.
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        QVERIFY(!(QFileInfo(path()).permissions() & others));
        // SQLite normally removes this log when the last connection closes, so it can only be
        // checked while the database is open. It holds recent visits in plain form, hence the same
        // permissions as the main file.
        QVERIFY(QFileInfo::exists(path() + QStringLiteral("-wal")));
        QVERIFY(!(QFileInfo(path() + QStringLiteral("-wal")).permissions() & others));
    }

    void suggestionsRankByFrecency()
    {
        auto database = opened();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        QString error;
        // Repeated visits lie a millisecond apart, so no two for one address share a time. A
        // failing QVERIFY2 leaves only the lambda; the failure is recorded, but the test goes on
        // to its comparison.
        const auto visit = [&](const QString &url, int times, qint64 when, Transition transition) {
            for (int i = 0; i < times; ++i)
                QVERIFY2(database->recordVisit(url, QStringLiteral("Apple page"), transition, when + i, &error), qPrintable(error));
        };
        visit(QStringLiteral("http://127.0.0.1/once"), 1, now, Transition::Link);
        visit(QStringLiteral("http://127.0.0.1/often"), 5, now - Day, Transition::Link);
        visit(QStringLiteral("http://127.0.0.1/typed"), 1, now, Transition::Typed);
        visit(QStringLiteral("http://127.0.0.1/long-ago"), 5, now - 400 * Day, Transition::Link);
        // All the titles are equal, so the order comes from the visits alone. Five links followed
        // yesterday outweigh one address typed now, typing outweighs one link, and five visits
        // from 400 days ago have faded below a single one today.
        QCOMPARE(urlsOf(database->suggest(SuggestionRules::wordsOf(QStringLiteral("apple")), 8)),
                 (QStringList{"http://127.0.0.1/often", "http://127.0.0.1/typed", "http://127.0.0.1/once",
                              "http://127.0.0.1/long-ago"}));
        // Four pages match, but the limit passed in holds.
        QCOMPARE(database->suggest(SuggestionRules::wordsOf(QStringLiteral("apple")), 2).size(), 2);
    }

    void clearingByRangeAndEverything()
    {
        auto database = opened();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        QString error;
        // Invented words, one in the addresses and another in the titles, so that either can be
        // sought in the raw files later without meeting it by chance.
        const QString kept = QStringLiteral("http://127.0.0.1/kept-zqxwvk");
        const QString recent = QStringLiteral("http://127.0.0.1/recent-zqxwvk");
        QVERIFY2(database->recordVisit(kept, QStringLiteral("Kept yqpmzv"), Transition::Link, now - 3 * Day, &error), qPrintable(error));
        QVERIFY2(database->recordVisit(kept, QString(), Transition::Link, now - 10 * 60000, &error), qPrintable(error));
        QVERIFY2(database->recordVisit(recent, QStringLiteral("Recent yqpmzv"), Transition::Link, now - 5 * 60000, &error), qPrintable(error));
        // The last hour: the recent page goes, the other keeps its older visit.
        QVERIFY2(database->removeVisits(now - 3600000, now, &error), qPrintable(error));
        QCOMPARE(urlsOf(database->suggest(SuggestionRules::wordsOf(QStringLiteral("zqxwvk")), 8)), QStringList{kept});
        QCOMPARE(database->visitCount(), 1);
        QVERIFY2(database->removeUrls({kept}, &error), qPrintable(error));
        QCOMPARE(database->urlCount(), 0);
        // Everything: not a word of it stays in the files.
        QVERIFY2(database->recordVisit(recent, QStringLiteral("Recent yqpmzv"), Transition::Link, now, &error), qPrintable(error));
        // Recorded again just before, so there is something to wipe in both tables and in the
        // files.
        QVERIFY2(database->removeAll(&error), qPrintable(error));
        QCOMPARE(database->urlCount(), 0);
        QCOMPARE(database->visitCount(), 0);
        // Deleting rows alone is not enough: SQLite can leave their bytes in free pages or in the
        // log until they are overwritten. So the files are searched byte by byte, with the
        // database still open. A log that does not exist reads as empty and passes.
        for (const QString &file : {path(), path() + QStringLiteral("-wal")}) {
            QVERIFY2(!readAll(file).contains(QLatin1String("zqxwvk")), qPrintable(file));
            QVERIFY2(!readAll(file).contains(QLatin1String("yqpmzv")), qPrintable(file));
        }
        // And it goes on recording.
        QVERIFY2(database->recordVisit(recent, QStringLiteral("Again"), Transition::Link, now, &error), qPrintable(error));
        // Clearing must leave the tables in place and the connection usable.
        QCOMPARE(database->urlCount(), 1);
    }

    // A damaged database, or what is no regular file of ours at its place, is kept aside
    // and told, and a new one begins.
    void whatCannotBeOpenedIsKeptAside_data()
    {
        QTest::addColumn<QString>("kind");
        // Each kind is something else at the database's path; the branches of the test below build
        // them by these names, and the last falls to the final else.
        for (const char *kind : {"damaged", "folder", "fifo", "link to a folder", "link to a file", "newer version"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    void whatCannotBeOpenedIsKeptAside()
    {
        QFETCH(QString, kind);
        const QString elsewhere = m_folder->filePath(QStringLiteral("elsewhere"));
        if (kind == QLatin1String("damaged")) {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Does not begin with SQLite's header, so it is no database at all, though it is a
            // regular file of a fair size.
            file.write(QByteArray(70000, '\x5a'));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path()));
        } else if (kind == QLatin1String("fifo")) {
            // A plain open of a FIFO for reading waits until a writer comes, so this row also
            // shows that opening does not hang.
            QCOMPARE(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
        } else if (kind == QLatin1String("link to a folder")) {
            QVERIFY(QDir().mkdir(elsewhere));
            QVERIFY(QFile::link(elsewhere, path()));
        } else if (kind == QLatin1String("link to a file")) {
            QFile file(elsewhere);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the user's");
            file.close();
            // The link is what stands in the way. Its target belongs to someone else and must come
            // through untouched, which the last check confirms.
            QVERIFY(QFile::link(elsewhere, path()));
        } else {
            auto newer = opened();
            QString error;
            QVERIFY2(newer->recordVisit(QStringLiteral("http://a/"), QString(), Transition::Link, 1, &error), qPrintable(error));
            // Closed first, so that the direct connection below is alone with the file.
            newer->close();
            HistoryDatabase raw(QStringLiteral("raw"));
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw-direct"));
            db.setDatabaseName(path());
            QVERIFY(db.open());
            // The file stays a sound database; only its version is beyond what the program knows.
            // It must be set aside rather than written to with the older layout.
            QSqlQuery(db).exec(QStringLiteral("UPDATE schema_version SET version = 99"));
            db.close();
            // Qt complains if a connection is removed while a handle to it still exists, so the
            // handle is emptied first.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("raw-direct"));
        }
        QString notice;
        auto database = opened(&notice);
        QVERIFY(database->isOpen());
        // The user is told the name under which the old file was kept.
        QVERIFY2(notice.contains(QLatin1String(".unreadable-")), qPrintable(notice));
        // Without the System filter QDir leaves out FIFOs, and that row would find nothing.
        const QStringList aside = QDir(m_folder->path()).entryList({QStringLiteral("History.sqlite.unreadable-*")},
                                                                   QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        QVERIFY2(!aside.isEmpty(), qPrintable(notice));
        // isFile follows links, so a link to a regular file would pass it; the second test rules
        // that out.
        QVERIFY(QFileInfo(path()).isFile() && !QFileInfo(path()).isSymLink());
        QString error;
        QVERIFY(database->recordVisit(QStringLiteral("http://127.0.0.1/new"), QStringLiteral("New"),
                                      Transition::Link, 1, &error));
        if (kind == QLatin1String("link to a file"))
            QCOMPARE(readAll(elsewhere), QStringLiteral("the user's"));
    }

    // A full disk: the visits meanwhile are dropped and told once; what was recorded before
    // stays, and the next run reads it and goes on recording.
    void aFullDiskDropsVisitsAndLosesNothingElse()
    {
        // Declared outside the block, so the messages outlive the store that sends them.
        QStringList told;
        {
            HistoryStore store(path());
            connect(&store, &HistoryStore::failed, this, [&told](const QString &message) { told.append(message); });
            for (int i = 0; i < 20; ++i)
                store.recordVisit(QStringLiteral("http://127.0.0.1/before/%1").arg(i), QStringLiteral("Before %1").arg(i),
                                  Transition::Link);
            // The store writes in the background; the twenty visits must be on disk before the
            // limit falls, or they could be lost along with the later ones.
            store.waitForIdle();
            // The limit applies to each file on its own, so it is set one byte above the larger of
            // the two. Writing can then begin but soon meets the limit.
            const qint64 largest = std::max(QFileInfo(path()).size(), QFileInfo(path() + QStringLiteral("-wal")).size());
            FileSizeLimit full(rlim_t(largest + 1));
            QVERIFY(full.isSet());
            const QString title(2000, QLatin1Char('w'));
            // Two hundred titles of 2000 letters come to 400,000 characters, so the files are
            // pressed to grow while they cannot.
            for (int i = 0; i < 200; ++i)
                store.recordVisit(QStringLiteral("http://127.0.0.1/during/%1").arg(i), title, Transition::Link);
            store.waitForIdle();
            // Many visits fail, but the user hears of it once and not for each.
            QTRY_COMPARE(told.size(), 1);
            QVERIFY2(told.constFirst().contains(QStringLiteral("ディスクの空き")), qPrintable(told.constFirst()));
        }
        // Delivers whatever was still queued when the store ended, so a second message could not
        // go unnoticed.
        QCoreApplication::processEvents();
        QCOMPARE(told.size(), 1);
        QString notice;
        auto database = opened(&notice);
        QVERIFY(database->isOpen());
        // No notice means that the database was not taken for damaged after the failed writes.
        QCOMPARE(notice, QString());
        // At least and not exactly twenty, because some of the later visits may have gone in
        // before the limit was met.
        QCOMPARE(database->urlCount() >= 20, true);
        // Both words have to match, and only from the start of a word, so "Before 17" is not found
        // by "7".
        QCOMPARE(urlsOf(database->suggest(SuggestionRules::wordsOf(QStringLiteral("before 7")), 8)),
                 QStringList{QStringLiteral("http://127.0.0.1/before/7")});
        QString error;
        QVERIFY2(database->recordVisit(QStringLiteral("http://127.0.0.1/after"), QStringLiteral("After"), Transition::Link,
                                       QDateTime::currentMSecsSinceEpoch(), &error), qPrintable(error));
        // A full disk at the very start keeps no empty file aside as damaged.
        database.reset();
        QVERIFY(QFile::remove(path()));
        // SQLite may already have removed these two on closing, so it is no failure if they are
        // not there.
        QFile::remove(path() + QStringLiteral("-wal"));
        QFile::remove(path() + QStringLiteral("-shm"));
        {
            // With a limit of 0 not one byte can be written, so even a new database cannot be set
            // up.
            FileSizeLimit full(0);
            HistoryDatabase first(QStringLiteral("first"));
            QString error;
            QVERIFY(!first.open(path(), &notice, &error));
            // Failing to create a file differs from finding a damaged one: the caller gets an
            // error, but the user is not told of a file kept aside.
            QCOMPARE(notice, QString());
        }
        QCOMPARE(QDir(m_folder->path()).entryList({QStringLiteral("*.unreadable-*")}, QDir::AllEntries | QDir::System),
                 QStringList());
    }

    // A kill at any moment of a write leaves a database that opens whole, with what had been
    // committed.
    void aKillDuringAWriteLeavesADatabaseThatOpens()
    {
        int before = 0;
        for (int round = 0; round < 6; ++round) {
            QProcess child;
            // The test starts its own program again; main sees the option and writes visits
            // instead of running the tests.
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-forever"), path()});
            QVERIFY(child.waitForStarted());
            QVERIFY(child.waitForReadyRead(20000));
            // Waits until the child has its database open, so the kill falls among the writes and
            // not in the start-up.
            QCOMPARE(child.readLine().trimmed(), QByteArray("open"));
            // Waits 40, 77, 114, 151, 188 and 225 ms in turn, to catch the writing at different
            // moments.
            QTest::qWait(40 + 37 * round);
            QCOMPARE(::kill(pid_t(child.processId()), SIGKILL), 0);
            QVERIFY(child.waitForFinished(20000));
            QString notice;
            auto database = opened(&notice);
            QVERIFY(database->isOpen());
            QCOMPARE(notice, QString());
            const int visits = database->visitCount();
            // The six rounds share one file, so the count must grow each time: what earlier rounds
            // committed is still there, and this child has added to it before it died.
            QVERIFY2(visits > before, qPrintable(QStringLiteral("%1 after %2").arg(visits).arg(before)));
            before = visits;
        }
    }

    // The store answers on the thread that made it, the newest question only when the
    // typing outruns the answers; clearing everything leaves nothing to suggest.
    void theStoreAnswersOnItsOwnThread()
    {
        HistoryStore store(path());
        QList<quint64> tickets;
        QList<Suggestion> last;
        connect(&store, &HistoryStore::suggestionsFound, this,
                [&](quint64 ticket, const QString &, const QList<Suggestion> &found) {
                    // The slot runs where the store was made, although the search does not.
                    QCOMPARE(QThread::currentThread(), qApp->thread());
                    tickets.append(ticket);
                    last = found;
                });
        store.setBookmarks({{QStringLiteral("Orchard bookmark"), QStringLiteral("http://127.0.0.1/marked")}});
        store.recordVisit(QStringLiteral("http://127.0.0.1/orchard"), QStringLiteral("Orchard page"), Transition::Typed);
        const QString typed = QStringLiteral("orchard");
        // Seven questions, from "o" to "orchard", with tickets 1 to 7, asked faster than they need
        // be answered.
        for (int i = 1; i <= typed.size(); ++i)
            store.suggest(typed.left(i), quint64(i));
        // Answers to the earlier ones may be skipped, so only the last ticket can be waited for.
        QTRY_VERIFY(!tickets.isEmpty() && tickets.constLast() == quint64(typed.size()));
        QCOMPARE(last.size(), 2);
        // One is the bookmark and the other the visited page; which of them comes first is left
        // open.
        QVERIFY(last[0].bookmark != last[1].bookmark);
        // Set up before the removal is asked for, so the signal cannot slip by unseen.
        QSignalSpy changed(&store, &HistoryStore::changed);
        // A start of 0 takes in every visit there is.
        store.removeSince(0);
        QVERIFY(changed.wait());
        store.suggest(typed, 100);
        QTRY_COMPARE(tickets.constLast(), quint64(100));
        QCOMPARE(last.size(), 1); // the bookmark
        // Bookmarks are not part of the history, so this one is still suggested, now without any
        // mark of a visit.
        QVERIFY(last[0].bookmark && !last[0].inHistory);
    }
};

// Run as a child of the test: records visits as fast as it can until it is killed.
int writeForever(const QString &path)
{
    // A connection name of its own; the file is shared with the parent only one after the other.
    HistoryDatabase database(QStringLiteral("child"));
    QString notice;
    QString error;
    if (!database.open(path, &notice, &error))
        return 1;
    std::fprintf(stdout, "open\n");
    // Output to a pipe is held back until a buffer fills, so without the flush the parent would
    // wait in vain for this line.
    std::fflush(stdout);
    // Has no way out but the kill, and a failed write does not stop it either.
    for (qint64 i = 0;; ++i) {
        // The addresses repeat after 500, so the child both adds pages and updates old ones. At i
        // = 500 it visits page0 again with the title "Page 500" and transition value 2.
        database.recordVisit(QStringLiteral("http://127.0.0.1/page%1").arg(i % 500), QStringLiteral("Page %1").arg(i),
                             Transition(i % 6), i, &error);
    }
}

// Written out rather than left to the macro of the other tests, because the child's option has to
// be recognised before QTest sees the arguments.
int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--write-forever") == 0) {
        // The child shows nothing, so it does without a display; Qt's SQL drivers are plugins and
        // want an application object.
        QCoreApplication app(argc, argv);
        return writeForever(QString::fromLocal8Bit(argv[2]));
    }
    // Comes before the application object, so that Qt already starts in the prepared environment;
    // the child processes inherit it.
    TestSupport::prepareEnvironment();
    QApplication app(argc, argv);
    HistoryTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_history.moc"
