/*
 * Keeps the browsing history in one SQLite file: a row for each address, a row for each visit, and
 * a full-text index of the words in titles and addresses. open() must succeed first; it sets an
 * unusable file aside, starts a new one and has the schema checked or made. Writes run through
 * inTransaction(), so the address row, its visits and its words change together or not at all.
 * Deleting visits leads to recountUrl(), which works out an address's totals again from what is
 * left. The two searches ask the index for candidates and let SuggestionRules decide on each of
 * them.
 */
#include "history/HistoryDatabase.h"

#include "history/SuggestionRules.h"
#include "platform/UserFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace {

// Gives the free functions and lambdas here a tr() whose texts belong to the HistoryDatabase
// context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(HistoryDatabase)
};

const char *const Suffix = ".unreadable-";

// The words of each page's title and address, normalized (SuggestionRules); a word begins
// where a token does.
QString wordIndexStatement()
{
    // The tokenizer is told to leave accents alone, so any folding is up to SuggestionRules, which
    // must treat stored text and typed words alike. The prefix option keeps extra indexes for
    // beginnings of one to three characters, the ones typed first.
    return QStringLiteral("CREATE VIRTUAL TABLE urls_words USING fts5(words,"
                          " tokenize = 'unicode61 remove_diacritics 0', prefix = '1 2 3')");
}

// What SQLite says when the file could not be read or written at this moment (a full disk,
// no permission, a lock, no memory): no reason to think the file damaged.
bool isOfTheMoment(const QSqlError &error)
{
    bool number = false;
    // SQLite's extended codes carry the primary code in the low byte: a read error, 266, gives 266
    // & 0xff = 10, which is IoError.
    const int code = error.nativeErrorCode().toInt(&number) & 0xff;
    constexpr int Perm = 3, Busy = 5, Locked = 6, NoMemory = 7, ReadOnly = 8, IoError = 10, Full = 13,
                  CannotOpen = 14;
    return number
            && (code == Perm || code == Busy || code == Locked || code == NoMemory || code == ReadOnly
                || code == IoError || code == Full || code == CannotOpen);
}

// Decides whether open() may move the file away. Whatever is not on the list above counts as
// damage, an error without a numeric code included.
bool isDamage(const QSqlError &error)
{
    return !isOfTheMoment(error);
}

// Never null: a null string binds as SQL NULL, which the columns refuse.
QString bounded(const QString &text)
{
    if (text.isNull())
        return QStringLiteral("");
    // Every lookup by address has to pass through here too, or a long address would not find the
    // row stored under its cut form. Addresses that agree up to the limit share one row.
    return text.size() > HistoryDatabase::MaxTextLength ? text.left(HistoryDatabase::MaxTextLength) : text;
}

// A full-text query in which every word must begin a word: each one quoted (its quotes
// doubled), as a prefix.
QString matchExpression(const QStringList &words)
{
    // The words qt, -- and doc become "qt"* AND "doc"*, if indexed() leaves them as they are. The
    // result is empty when no word holds a letter or digit, and callers must test for that.
    // Quoting keeps typed text such as OR or * from being read as query syntax.
    QStringList terms;
    for (const QString &typed : words) {
        // What holds no letter or digit is no token of the index; the rule alone checks it.
        if (!SuggestionRules::hasWordCharacter(typed))
            continue;
        QString word = SuggestionRules::indexed(typed);
        word.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        terms.append(QLatin1Char('"') + word + QStringLiteral("\"*"));
    }
    return terms.join(QStringLiteral(" AND "));
}

QString dayKey(qint64 time)
{
    // The date is in local time, so a day ends at the user's midnight.
    return QDateTime::fromMSecsSinceEpoch(time).date().toString(Qt::ISODate);
}

} // namespace

HistoryDatabase::HistoryDatabase(const QString &connection) : m_connection(connection) { }

HistoryDatabase::~HistoryDatabase()
{
    close();
}

bool HistoryDatabase::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

void HistoryDatabase::close()
{
    if (!m_db.isValid())
        return;
    // The order matters: removeDatabase() wants no handle left on the connection, so m_db is
    // closed and then replaced by an empty one. Queries on it must be gone by then as well.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

bool HistoryDatabase::exec(const QString &statement, QString *error)
{
    QSqlQuery query(m_db);
    if (query.exec(statement))
        return true;
    if (error)
        *error = query.lastError().text();
    return false;
}

// Commits if work returns true, otherwise rolls back. The error pointer must not be null; a text
// that work has put there is kept. The damaged flag may be null and is set here only for a failed
// begin or commit, so work has to set it for its own statements.
bool HistoryDatabase::inTransaction(const std::function<bool()> &work, QString *error, bool *damaged)
{
    // The database's own failure (to begin, to commit) speaks for itself.
    const auto failed = [this, error, damaged] {
        *error = m_db.lastError().text();
        if (damaged)
            *damaged = isDamage(m_db.lastError());
        return false;
    };
    if (!m_db.transaction())
        return failed();
    if (!work()) {
        if (error->isEmpty())
            *error = m_db.lastError().text();
        m_db.rollback();
        return false;
    }
    if (!m_db.commit()) {
        // A failed commit can leave the transaction open, so it is rolled back. The error is read
        // first, because the rollback may replace it.
        failed();
        m_db.rollback();
        return false;
    }
    return true;
}

// Tries at most twice: if the first attempt finds damage, the file is moved aside and the second
// starts on a new one. The notice tells what was moved, also when opening succeeds; the error is
// written only on failure.
bool HistoryDatabase::open(const QString &path, QString *notice, QString *error)
{
    close();
    QStringList kept;
    // Returns true only if the database file itself was moved; a companion that stays behind is
    // not reported. The reason is a phrase that is set into the middle of the sentence shown to
    // the user.
    const auto keepAside = [&path, &kept](const QString &why) {
        // The file's companions go with it: an old log must not replay into a new file.
        for (const QString &companion : {path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
            QString ignored;
            // exists() follows links and is false for one whose target is gone, so isSymLink() is
            // asked as well.
            if (QFileInfo(companion).exists() || QFileInfo(companion).isSymLink())
                UserFile::moveAside(companion, QLatin1String(Suffix), &ignored);
        }
        QString moveError;
        const QString aside = UserFile::moveAside(path, QLatin1String(Suffix), &moveError);
        // All values go in with one arg() call, so a %2 that happens to be part of the path is not
        // filled in again.
        kept.append(aside.isEmpty() ? Texts::tr("閲覧履歴のファイル %1 は %2 ため使えませんが、よけておくこともできませんでした: %3")
                                              .arg(path, why, moveError)
                                    : Texts::tr("閲覧履歴のファイル %1 は %2 ため、%3 に残して新しく始めます。")
                                              .arg(path, why, aside));
        return !aside.isEmpty();
    };
    // Only a regular file of its own is ever opened: not a folder, a FIFO, a device, and no
    // symbolic link, wherever it points.
    const QFileInfo found(path);
    // A missing file passes this test and is created below. A link is refused even if it leads to
    // a regular file or to nothing.
    if (found.isSymLink() || (found.exists() && !found.isFile())) {
        if (!keepAside(Texts::tr("通常のファイルではない"))) {
            *notice = kept.join(QLatin1Char('\n'));
            *error = kept.join(QLatin1Char('\n'));
            return false;
        }
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!QFileInfo::exists(path)) {
            // Made the owner's own before SQLite writes anything; its log files take the
            // same permissions.
            QFile file(path);
            // NewOnly makes the creation fail if something has appeared at the path since the
            // check. The file is left empty, which SQLite takes as a new database.
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
                || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
                *error = file.errorString();
                *notice = kept.join(QLatin1Char('\n'));
                return false;
            }
        }
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        m_db.setDatabaseName(path);
        QString why;
        bool damaged = false;
        // If open() fails, the comma expression notes whether that means damage and yields false;
        // otherwise prepare() decides and fills in both variables.
        if (m_db.open() ? prepare(&why, &damaged) : (damaged = isDamage(m_db.lastError()), false))
            break;
        // Must come before close(), which gives up the handle that holds the error.
        if (why.isEmpty())
            why = m_db.lastError().text();
        // The connection has to let go of the file before it can be moved aside.
        close();
        // A file that cannot be written now (a full disk, no permission) is not damaged:
        // it stays where it is for a later run.
        if (!damaged || attempt == 1 || !keepAside(Texts::tr("壊れている（%1）").arg(why))) {
            *error = why;
            *notice = kept.join(QLatin1Char('\n'));
            return false;
        }
    }
    *notice = kept.join(QLatin1Char('\n'));
    return true;
}

// Readies a freshly opened connection: journal mode, settings, integrity check, then the schema
// version. Expects damaged to be false on entry and sets it when the file should be moved aside,
// which is not the same as being corrupt.
bool HistoryDatabase::prepare(QString *error, bool *damaged)
{
    const auto failed = [error, damaged](const QSqlQuery &query) {
        *error = query.lastError().text();
        *damaged = isDamage(query.lastError());
        return false;
    };
    // WAL: a kill at any moment leaves a database that opens; deleted content is overwritten.
    QSqlQuery pragma(m_db);
    if (!pragma.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !pragma.next())
        return failed(pragma);
    if (pragma.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        *error = QStringLiteral("journal_mode");
        return false;
    }
    pragma.finish();
    // These settings belong to the connection, not to the file, so they are made at each opening.
    // Without foreign_keys the reference from visits to urls would not be enforced. NORMAL in WAL
    // mode may lose the last commits in a power cut but keeps the database consistent.
    for (const char *statement : {"PRAGMA synchronous = NORMAL", "PRAGMA secure_delete = ON", "PRAGMA foreign_keys = ON"}) {
        QSqlQuery query(m_db);
        if (!query.exec(QString::fromLatin1(statement)))
            return failed(query);
    }
    QSqlQuery check(m_db);
    if (!check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next())
        return failed(check);
    // A sound file gives a single row, ok. Otherwise the first problem found becomes the reason
    // shown to the user.
    if (check.value(0).toString() != QLatin1String("ok")) {
        *error = check.value(0).toString();
        *damaged = true;
        return false;
    }
    check.finish();
    QSqlQuery table(m_db);
    if (!table.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")))
        return failed(table);
    QSqlQuery version(m_db);
    if (!version.exec(QStringLiteral("SELECT version FROM schema_version")))
        return failed(version);
    // No row means that the schema was never completed: the table has just been made, or an
    // earlier start ended before createSchema() committed. Both cases go on to create it.
    const bool versioned = version.next();
    const int found = versioned ? version.value(0).toInt() : 0;
    // No statement may be under way when the schema's transaction commits.
    version.finish();
    if (!versioned)
        return createSchema(error, damaged);
    // A file of a later version, or of one this version cannot bring up to date, is kept
    // for the program that wrote it.
    *damaged = true;
    // With damaged already set, a failure from here on makes open() keep the file aside and begin
    // a new one, although its content may be intact.
    if (found > SchemaVersion) {
        *error = Texts::tr("新しい版の Mistpane のもの（第 %1 版）").arg(found);
        return false;
    }
    if (found == SchemaVersion || migrate(found, error)) {
        *damaged = false;
        return true;
    }
    return false;
}

bool HistoryDatabase::createSchema(QString *error, bool *damaged)
{
    // The rowid of urls_words is the id in urls, but no foreign key ties a virtual table, so its
    // rows must be written and deleted by hand. UNIQUE on url is what recordVisit() relies on for
    // its conflict clause. The version number goes in with the tables, in one transaction, so a
    // file that has it has the whole schema.
    const QString statements[] = {
        QStringLiteral("CREATE TABLE urls (id INTEGER PRIMARY KEY, url TEXT NOT NULL UNIQUE,"
                       " title TEXT NOT NULL DEFAULT '', visit_count INTEGER NOT NULL DEFAULT 0,"
                       " typed_count INTEGER NOT NULL DEFAULT 0, last_visit INTEGER NOT NULL DEFAULT 0,"
                       " score REAL NOT NULL DEFAULT 0, rank REAL NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE TABLE visits (id INTEGER PRIMARY KEY,"
                       " url_id INTEGER NOT NULL REFERENCES urls(id) ON DELETE CASCADE,"
                       " time INTEGER NOT NULL, transition INTEGER NOT NULL)"),
        QStringLiteral("CREATE INDEX visits_by_time ON visits(time)"),
        QStringLiteral("CREATE INDEX visits_by_url ON visits(url_id)"),
        QStringLiteral("CREATE INDEX urls_by_rank ON urls(rank)"),
        wordIndexStatement(),
        QStringLiteral("INSERT INTO schema_version (version) VALUES (%1)").arg(SchemaVersion),
    };
    return inTransaction([&] {
        for (const QString &statement : statements) {
            QSqlQuery query(m_db);
            if (!query.exec(statement)) {
                *error = query.lastError().text();
                *damaged = isDamage(query.lastError());
                return false;
            }
        }
        return true;
    }, error, damaged);
}

bool HistoryDatabase::migrate(int from, QString *error)
{
    // Each later version adds its step here, from the one before it.
    *error = Texts::tr("第 %1 版の形式を読めない").arg(from);
    return false;
}

// Replaces the words of one address, whether or not it had any. Call it inside the transaction
// that changes the row, so that index and table cannot drift apart.
bool HistoryDatabase::indexWords(qint64 id, const QString &title, const QString &url)
{
    QSqlQuery remove(m_db);
    remove.prepare(QStringLiteral("DELETE FROM urls_words WHERE rowid = ?"));
    remove.addBindValue(id);
    QSqlQuery insert(m_db);
    insert.prepare(QStringLiteral("INSERT INTO urls_words (rowid, words) VALUES (?, ?)"));
    insert.addBindValue(id);
    // The space keeps the last word of the title from running into the address.
    insert.addBindValue(SuggestionRules::indexed(SuggestionRules::normalized(title + QLatin1Char(' ') + url)));
    return remove.exec() && insert.exec();
}

bool HistoryDatabase::recordVisit(const QString &url, const QString &title, Transition transition,
                                  qint64 time, QString *error)
{
    // A closed database gives false and leaves error as it was; the other writing methods do the
    // same.
    if (!isOpen())
        return false;
    const QString address = bounded(url);
    const QString caption = bounded(title);
    return inTransaction([&] {
        const auto fail = [error](const QSqlQuery &query) {
            *error = query.lastError().text();
            return false;
        };
        QSqlQuery insert(m_db);
        // A new address starts with zero counts and score, and a known one is left alone; either
        // way the update below adds this visit. The number of affected rows tells the two apart: 1
        // for new, 0 for known.
        insert.prepare(QStringLiteral("INSERT INTO urls (url, title) VALUES (?, ?) ON CONFLICT(url) DO NOTHING"));
        insert.addBindValue(address);
        insert.addBindValue(caption);
        if (!insert.exec())
            return fail(insert);
        const bool added = insert.numRowsAffected() > 0;
        QSqlQuery found(m_db);
        found.prepare(QStringLiteral("SELECT id, score, last_visit, title FROM urls WHERE url = ?"));
        found.addBindValue(address);
        if (!found.exec() || !found.next())
            return fail(found);
        const qint64 id = found.value(0).toLongLong();
        const double score = SuggestionRules::scoreAfterVisit(found.value(1).toDouble(), found.value(2).toLongLong(),
                                                              time, SuggestionRules::visitWeight(transition));
        const QString oldTitle = found.value(3).toString();
        found.finish();
        // A visit that comes without a title does not wipe out the one already known.
        const QString newTitle = caption.isEmpty() ? oldTitle : caption;
        QSqlQuery update(m_db);
        // MAX keeps last_visit from going back: with 5000 stored, a visit at 4000 leaves 5000.
        update.prepare(QStringLiteral("UPDATE urls SET visit_count = visit_count + 1, typed_count = typed_count + ?,"
                                      " last_visit = MAX(last_visit, ?), score = ?, rank = ?, title = ? WHERE id = ?"));
        update.addBindValue(transition == Transition::Typed ? 1 : 0);
        update.addBindValue(time);
        update.addBindValue(score);
        update.addBindValue(SuggestionRules::rank(score, time));
        update.addBindValue(newTitle);
        update.addBindValue(id);
        QSqlQuery visit(m_db);
        visit.prepare(QStringLiteral("INSERT INTO visits (url_id, time, transition) VALUES (?, ?, ?)"));
        visit.addBindValue(id);
        visit.addBindValue(time);
        visit.addBindValue(int(transition));
        if (!update.exec())
            return fail(update);
        if (!visit.exec())
            return fail(visit);
        // The address of a row never changes, so its words need rewriting only if the row is new
        // or its title differs. A repeated visit under the same title skips the index.
        return !(added || newTitle != oldTitle) || indexWords(id, newTitle, address);
    }, error);
}

bool HistoryDatabase::setTitle(const QString &url, const QString &title, QString *error)
{
    if (!isOpen())
        return false;
    const QString address = bounded(url);
    const QString caption = bounded(title);
    QSqlQuery found(m_db);
    found.prepare(QStringLiteral("SELECT id, title FROM urls WHERE url = ?"));
    found.addBindValue(address);
    if (!found.exec()) {
        *error = found.lastError().text();
        return false;
    }
    // An address that is not in the history is no error, and an unchanged title costs no write.
    // Unlike in recordVisit(), an empty title does replace the old one.
    if (!found.next() || found.value(1).toString() == caption)
        return true;
    const qint64 id = found.value(0).toLongLong();
    found.finish();
    return inTransaction([&] {
        QSqlQuery update(m_db);
        update.prepare(QStringLiteral("UPDATE urls SET title = ? WHERE id = ?"));
        update.addBindValue(caption);
        update.addBindValue(id);
        if (!update.exec()) {
            *error = update.lastError().text();
            return false;
        }
        return indexWords(id, caption, address);
    }, error);
}

QList<Suggestion> HistoryDatabase::suggest(const QStringList &words, int limit)
{
    QList<Suggestion> found;
    const QString expression = matchExpression(words);
    if (!isOpen() || expression.isEmpty())
        return found;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT u.url, u.title, u.rank FROM urls_words JOIN urls u ON u.id = urls_words.rowid"
                                 " WHERE urls_words MATCH ? ORDER BY u.rank DESC LIMIT ?"));
    query.addBindValue(expression);
    // The index finds tokens that begin with the words; the rule, words that begin a word.
    query.addBindValue(limit * 8);
    if (!query.exec())
        return found;
    while (query.next() && found.size() < limit) {
        // The query gives the address before the title, while Suggestion takes the title first.
        Suggestion entry{query.value(1).toString(), query.value(0).toString(), false, true, query.value(2).toDouble()};
        if (SuggestionRules::matches(entry.title, entry.url, words))
            found.append(entry);
    }
    return found;
}

QList<HistoryVisit> HistoryDatabase::visits(const QStringList &words, int limit)
{
    QList<HistoryVisit> found;
    if (!isOpen())
        return found;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    const QString expression = matchExpression(words);
    // Empty also when words were typed but none holds a letter or digit. All visits are then
    // candidates, and the rule in the loop does the filtering alone.
    if (expression.isEmpty()) {
        query.prepare(QStringLiteral("SELECT u.url, u.title, v.time FROM visits v JOIN urls u ON u.id = v.url_id"
                                     " ORDER BY v.time DESC LIMIT ?"));
    } else {
        query.prepare(QStringLiteral("SELECT u.url, u.title, v.time FROM visits v JOIN urls u ON u.id = v.url_id"
                                     " WHERE v.url_id IN (SELECT rowid FROM urls_words WHERE urls_words MATCH ?)"
                                     " ORDER BY v.time DESC LIMIT ?"));
        query.addBindValue(expression);
    }
    // Bound last, as the limit is the last placeholder in both statements. The factor leaves room
    // for repeated and rejected rows: a limit of 50 reads at most the 200 newest.
    query.addBindValue(limit * 4);
    if (!query.exec())
        return found;
    QSet<QString> seen; // address and day
    while (query.next() && found.size() < limit) {
        HistoryVisit visit{query.value(0).toString(), query.value(1).toString(), query.value(2).toLongLong()};
        if (!words.isEmpty() && !SuggestionRules::matches(visit.title, visit.url, words))
            continue;
        // Rows come newest first, so the latest visit of a day stands for the rest. A page seen
        // twice on Monday and once on Tuesday gives two entries.
        const QString key = dayKey(visit.time) + QLatin1Char(' ') + visit.url;
        if (seen.contains(key))
            continue;
        seen.insert(key);
        found.append(visit);
    }
    return found;
}

// Call it inside a transaction, after the visits have been deleted.
bool HistoryDatabase::recountUrl(qint64 id)
{
    // What the visits left say: their count, the last, and the score they add up to.
    QSqlQuery visits(m_db);
    visits.prepare(QStringLiteral("SELECT time, transition FROM visits WHERE url_id = ? ORDER BY time"));
    visits.addBindValue(id);
    if (!visits.exec())
        return false;
    double score = 0;
    qint64 last = 0;
    int count = 0;
    int typed = 0;
    while (visits.next()) {
        const qint64 time = visits.value(0).toLongLong();
        const auto transition = Transition(visits.value(1).toInt());
        // The score depends on the time between visits, hence the ascending order. It starts from
        // 0 and 0, like a new row in recordVisit(). A typed visit at 1000 and a followed link at
        // 3000 give count 2, typed 1 and last 3000.
        score = SuggestionRules::scoreAfterVisit(score, last, time, SuggestionRules::visitWeight(transition));
        last = time;
        ++count;
        typed += transition == Transition::Typed ? 1 : 0;
    }
    visits.finish();
    QSqlQuery update(m_db);
    // An address without visits does not stay: its words go first, then its row.
    if (count == 0) {
        QSqlQuery words(m_db);
        words.prepare(QStringLiteral("DELETE FROM urls_words WHERE rowid = ?"));
        words.addBindValue(id);
        update.prepare(QStringLiteral("DELETE FROM urls WHERE id = ?"));
        update.addBindValue(id);
        return words.exec() && update.exec();
    }
    update.prepare(QStringLiteral("UPDATE urls SET visit_count = ?, typed_count = ?, last_visit = ?, score = ?,"
                                  " rank = ? WHERE id = ?"));
    update.addBindValue(count);
    update.addBindValue(typed);
    update.addBindValue(last);
    update.addBindValue(score);
    update.addBindValue(SuggestionRules::rank(score, last));
    update.addBindValue(id);
    return update.exec();
}

bool HistoryDatabase::removeUrls(const QStringList &urls, QString *error)
{
    if (!isOpen())
        return false;
    // One transaction covers the whole list, so a failure at any address brings back those removed
    // before it.
    return inTransaction([&] {
        for (const QString &url : urls) {
            QSqlQuery found(m_db);
            found.prepare(QStringLiteral("SELECT id FROM urls WHERE url = ?"));
            found.addBindValue(bounded(url));
            if (!found.exec()) {
                *error = found.lastError().text();
                return false;
            }
            // Unknown addresses are passed over, and so is the second mention of one that was
            // listed twice.
            if (!found.next())
                continue;
            const qint64 id = found.value(0).toLongLong();
            found.finish();
            QSqlQuery visits(m_db);
            visits.prepare(QStringLiteral("DELETE FROM visits WHERE url_id = ?"));
            visits.addBindValue(id);
            if (!visits.exec()) {
                *error = visits.lastError().text();
                return false;
            }
            // With no visits left, this deletes the row and its words.
            if (!recountUrl(id))
                return false;
        }
        return true;
    }, error);
}

bool HistoryDatabase::removeVisits(qint64 from, qint64 to, QString *error)
{
    if (!isOpen())
        return false;
    return inTransaction([&] {
        QSqlQuery touched(m_db);
        // The addresses must be collected before the deletion, as afterwards nothing tells which
        // of them lost visits. Both ends of the span are included.
        touched.prepare(QStringLiteral("SELECT DISTINCT url_id FROM visits WHERE time BETWEEN ? AND ?"));
        touched.addBindValue(from);
        touched.addBindValue(to);
        QList<qint64> ids;
        const bool listed = touched.exec();
        while (listed && touched.next())
            ids.append(touched.value(0).toLongLong());
        touched.finish();
        QSqlQuery remove(m_db);
        remove.prepare(QStringLiteral("DELETE FROM visits WHERE time BETWEEN ? AND ?"));
        remove.addBindValue(from);
        remove.addBindValue(to);
        if (!listed)
            return false;
        if (!remove.exec()) {
            *error = remove.lastError().text();
            return false;
        }
        // Stops at the first failure, which rolls back the deletion too. If no visit fell in the
        // span the list is empty and the result is true.
        return std::all_of(ids.cbegin(), ids.cend(), [this](qint64 id) { return recountUrl(id); });
    }, error);
}

bool HistoryDatabase::removeAll(QString *error)
{
    if (!isOpen())
        return false;
    // secure_delete overwrites what is deleted; the word index is made anew, as its segments
    // would keep the words of deleted rows; the log is written back and emptied; VACUUM
    // leaves no free page behind.
    const QString statements[] = {
        QStringLiteral("DELETE FROM visits"),
        QStringLiteral("DELETE FROM urls"),
        QStringLiteral("DROP TABLE urls_words"),
        wordIndexStatement(),
    };
    const bool cleared = inTransaction([&] {
        return std::all_of(std::begin(statements), std::end(statements),
                           [&](const QString &statement) { return exec(statement, error); });
    }, error);
    // VACUUM cannot run inside a transaction, so it follows the commit; a false result can
    // therefore also mean that the rows are gone but the clean-up failed. The checkpoint comes
    // last because in WAL mode VACUUM itself writes to the log.
    return cleared && exec(QStringLiteral("VACUUM"), error) && exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), error);
}

int HistoryDatabase::urlCount()
{
    QSqlQuery query(m_db);
    // -1 stands for a closed database or a failed query, to tell it from an empty history, which
    // gives 0.
    return isOpen() && query.exec(QStringLiteral("SELECT COUNT(*) FROM urls")) && query.next() ? query.value(0).toInt() : -1;
}

int HistoryDatabase::visitCount()
{
    QSqlQuery query(m_db);
    return isOpen() && query.exec(QStringLiteral("SELECT COUNT(*) FROM visits")) && query.next() ? query.value(0).toInt() : -1;
}
