#pragma once

#include "history/HistoryTypes.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// The browsing history in SQLite (Qt SQL's QSQLITE driver): every visit with its time and
// how it came, and per address its title, its count of visits, its last visit and its
// frecency, with a full-text index of the titles and addresses, normalized, for the
// suggestions. Used from one thread only, the one that made it. Files: the database in WAL
// mode, readable and writable by the owner only; a damaged one, or anything else found at
// its place, is moved aside and a new one made.
class HistoryDatabase
{
public:
    static constexpr int SchemaVersion = 1;
    // What an address or a title may hold; longer ones are cut.
    static constexpr int MaxTextLength = 4096;

    // connection: a name of this object's own among the thread's Qt SQL connections.
    explicit HistoryDatabase(const QString &connection);
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase &) = delete;
    HistoryDatabase &operator=(const HistoryDatabase &) = delete;

    // Opens (or makes) the database at path. notice: what the user is told (a file kept
    // aside), or nothing. False when no history can be kept this run (error says why).
    bool open(const QString &path, QString *notice, QString *error);
    bool isOpen() const;
    void close();

    // A visit of the address now (time), and the page's title when it has one already.
    bool recordVisit(const QString &url, const QString &title, Transition transition, qint64 time,
                     QString *error);
    // The title the page of the address gave itself.
    bool setTitle(const QString &url, const QString &title, QString *error);

    // The pages whose title or address holds every word (SuggestionRules) at a word
    // start, best ranked first.
    QList<Suggestion> suggest(const QStringList &words, int limit);
    // Visits, newest first, one per address and day; with words, only pages that hold them.
    QList<HistoryVisit> visits(const QStringList &words, int limit);

    // Forgets the addresses and every visit of them.
    bool removeUrls(const QStringList &urls, QString *error);
    // Forgets the visits from 'from' to 'to' (milliseconds since the epoch); addresses left
    // without a visit go, the others keep what their other visits say.
    bool removeVisits(qint64 from, qint64 to, QString *error);
    // Forgets everything, and leaves no trace of it in the file.
    bool removeAll(QString *error);

    int urlCount();
    int visitCount();

private:
    bool prepare(QString *error, bool *damaged);
    bool createSchema(QString *error, bool *damaged);
    bool migrate(int from, QString *error);
    bool indexWords(qint64 id, const QString &title, const QString &url);
    bool recountUrl(qint64 id);
    bool exec(const QString &statement, QString *error = nullptr);
    // Runs work in a transaction: committed when work succeeds, rolled back when it or the
    // commit fails. error: what failed (work's own words, else the database's); damaged,
    // when given: whether that failure means a damaged file.
    bool inTransaction(const std::function<bool()> &work, QString *error, bool *damaged = nullptr);

    QString m_connection;
    QSqlDatabase m_db;
};
