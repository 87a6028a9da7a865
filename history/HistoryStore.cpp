/*
 * Hands the history's work to one worker object on a low-priority thread, as jobs that run one at
 * a time in the order they were asked for. A removal asked for after a visit therefore finds that
 * visit already written. A job that has something to tell posts it back to the store's thread, and
 * the signal is emitted there. The constructor queues the opening before any other job can come,
 * and the destructor queues the closing behind all of them and waits for the thread to end.
 */
#include "history/HistoryStore.h"

#include "history/HistoryDatabase.h"
#include "history/SuggestionRules.h"
#include "platform/DataFolders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSemaphore>
#include <limits>

namespace {

// Gives jobs on the worker's thread a tr() that looks texts up under the HistoryStore context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(HistoryStore)
};

} // namespace

// Lives on the store's thread: the database, and the bookmarks as the suggestions match them.
class HistoryWorker : public QObject
{
public:
    explicit HistoryWorker(const QString &connection) : m_database(connection) { }

    HistoryDatabase &database() { return m_database; }

    void setBookmarks(const QList<BookmarkEntry> &bookmarks) { m_bookmarks = bookmarks; }

    // Asks the database for pages, then goes through the bookmarks in memory and lets
    // SuggestionRules join the two lists. Text that yields no words gets an empty answer without
    // touching the database.
    QList<Suggestion> suggest(const QString &typed, int limit)
    {
        const QStringList words = SuggestionRules::wordsOf(typed);
        if (words.isEmpty())
            return {};
        const QList<Suggestion> pages = m_database.suggest(words, limit);
        // Ranks by address, so that a bookmark that is also among the found pages can be ranked
        // from its page's rank.
        QHash<QString, double> pageRanks;
        for (const Suggestion &page : pages)
            pageRanks.insert(page.url, page.rank);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        QList<Suggestion> marked;
        for (const BookmarkEntry &bookmark : m_bookmarks) {
            if (!SuggestionRules::matches(bookmark.title, bookmark.url, words))
                continue;
            // Minus infinity stands for a bookmark whose address is not among the pages found,
            // which were themselves cut at limit.
            const double pageRank = pageRanks.value(bookmark.url, -std::numeric_limits<double>::infinity());
            marked.append({bookmark.title, bookmark.url, true, false, SuggestionRules::bookmarkRank(pageRank, now)});
        }
        return SuggestionRules::merged(pages, marked, limit);
    }

    // What failed, each kind told once a run.
    void tellOnce(const QString &kind, const QString &message, const std::function<void(QString)> &tell)
    {
        if (m_told.contains(kind))
            return;
        // Only the worker's thread reads or writes this list, so it needs no lock.
        m_told.append(kind);
        tell(message);
    }

private:
    HistoryDatabase m_database;
    QList<BookmarkEntry> m_bookmarks;
    QStringList m_told;
};

// The connection name holds this object's address in hex, so stores alive at the same time get
// different names: one at 0x1f40 would use "history-1f40".
HistoryStore::HistoryStore(const QString &path, QObject *parent)
    : QObject(parent),
      m_worker(new HistoryWorker(QStringLiteral("history-%1").arg(quintptr(this), 0, 16)))
{
    setObjectName(QStringLiteral("HistoryStore"));
    m_thread.setObjectName(QStringLiteral("History"));
    // The worker has no parent, which moveToThread requires; queued calls to it run on the new
    // thread from here on.
    m_worker->moveToThread(&m_thread);
    // With no parent to delete it, the worker goes when its thread finishes.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start(QThread::LowPriority);
    const QPointer<HistoryStore> store(this);
    run([store, path](HistoryWorker &worker) {
        if (path.isEmpty())
            return;
        QString notice;
        QString error;
        const bool opened = worker.database().open(path, &notice, &error);
        // Queued, so the signals come only once the store's thread is back in its event loop, and
        // whoever made the store can connect to them after the constructor returns.
        QMetaObject::invokeMethod(store, [store, notice, opened, error] {
            if (!notice.isEmpty())
                emit store->opened(notice);
            if (!opened)
                emit store->failed(Texts::tr("閲覧履歴を開けません。この回は記録しません: %1").arg(error));
        }, Qt::QueuedConnection);
    });
}

HistoryStore::~HistoryStore()
{
    // What was asked for is done first: the jobs run in order, closing last.
    run([](HistoryWorker &worker) {
        worker.database().close();
        QThread::currentThread()->quit();
    });
    // Blocks until the last job has run. The jobs hold pointers into this object, so it must not
    // go before them; answers they posted but that were not yet delivered are dropped with it.
    m_thread.wait();
}

QString HistoryStore::defaultPath()
{
    return DataFolders::paths().product + QStringLiteral("/History.sqlite");
}

// The one way onto the worker's thread. Queued calls to one object keep their order, and the rest
// of the class relies on that.
void HistoryStore::run(std::function<void(HistoryWorker &)> job)
{
    HistoryWorker *worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker, job = std::move(job)] { job(*worker); }, Qt::QueuedConnection);
}

void HistoryStore::recordVisit(const QString &url, const QString &title, Transition transition)
{
    // Taken before queueing, so the visit keeps the time it was made even when the worker is busy.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QPointer<HistoryStore> store(this);
    run([store, url, title, transition, now](HistoryWorker &worker) {
        QString error;
        if (worker.database().recordVisit(url, title, transition, now, &error)) {
            QMetaObject::invokeMethod(store, [store] { emit store->changed(); }, Qt::QueuedConnection);
            return;
        }
        if (!worker.database().isOpen())
            return; // said when it would not open
        worker.tellOnce(QStringLiteral("visit"),
                        Texts::tr("閲覧履歴に記録できませんでした。ディスクの空きを確かめてください: %1").arg(error),
                        [store](const QString &message) {
                            QMetaObject::invokeMethod(store, [store, message] { emit store->failed(message); },
                                                      Qt::QueuedConnection);
                        });
    });
}

void HistoryStore::setTitle(const QString &url, const QString &title)
{
    run([url, title](HistoryWorker &worker) {
        QString error;
        worker.database().setTitle(url, title, &error);
    });
}

void HistoryStore::setBookmarks(const QList<BookmarkEntry> &bookmarks)
{
    run([bookmarks](HistoryWorker &worker) { worker.setBookmarks(bookmarks); });
}

void HistoryStore::suggest(const QString &typed, quint64 ticket, int limit)
{
    // Stored before the job is queued, from the store's thread, while earlier jobs may be reading
    // it; hence the atomic. With 5 running and 6 and 7 waiting, 6 finds 7 here and returns without
    // an answer, and 7 is answered.
    m_newestTicket.store(ticket);
    const QPointer<HistoryStore> store(this);
    std::atomic<quint64> *newest = &m_newestTicket;
    run([store, typed, ticket, limit, newest](HistoryWorker &worker) {
        // Typing that outruns the answers: only the newest question is worth one.
        if (ticket < newest->load())
            return;
        const QList<Suggestion> found = worker.suggest(typed, limit);
        QMetaObject::invokeMethod(store, [store, ticket, typed, found] {
            emit store->suggestionsFound(ticket, typed, found);
        }, Qt::QueuedConnection);
    });
}

void HistoryStore::findVisits(const QString &search, quint64 ticket, int limit)
{
    const QPointer<HistoryStore> store(this);
    run([store, search, ticket, limit](HistoryWorker &worker) {
        const QList<HistoryVisit> found = worker.database().visits(SuggestionRules::wordsOf(search), limit);
        QMetaObject::invokeMethod(store, [store, ticket, found] { emit store->visitsFound(ticket, found); },
                                  Qt::QueuedConnection);
    });
}

void HistoryStore::removeUrls(const QStringList &urls)
{
    const QPointer<HistoryStore> store(this);
    run([store, urls](HistoryWorker &worker) {
        QString error;
        const bool removed = worker.database().removeUrls(urls, &error);
        QMetaObject::invokeMethod(store, [store, removed, error] {
            if (!removed && !error.isEmpty())
                emit store->failed(Texts::tr("閲覧履歴から消せませんでした: %1").arg(error));
            // Sent after a failure too, so that a list which already dropped its rows asks again
            // and shows what is really kept.
            emit store->changed();
        }, Qt::QueuedConnection);
    });
}

void HistoryStore::removeSince(qint64 from)
{
    const QPointer<HistoryStore> store(this);
    run([store, from](HistoryWorker &worker) {
        QString error;
        // Zero or less clears everything through removeAll; any other start removes up to the
        // largest time there is, so visits stamped later than now go as well.
        const bool removed = from <= 0 ? worker.database().removeAll(&error)
                                       : worker.database().removeVisits(from, std::numeric_limits<qint64>::max(), &error);
        QMetaObject::invokeMethod(store, [store, removed, error] {
            if (!removed && !error.isEmpty())
                emit store->failed(Texts::tr("閲覧履歴を消去できませんでした: %1").arg(error));
            emit store->changed();
        }, Qt::QueuedConnection);
    });
}

// Must not be called from a job, which would wait for itself. The answers of the finished jobs are
// only posted by then: their signals still need the event loop of the store's thread.
void HistoryStore::waitForIdle()
{
    QSemaphore done;
    // The reference to the local semaphore holds because acquire does not return before this job
    // has run.
    run([&done](HistoryWorker &) { done.release(); });
    done.acquire();
}
