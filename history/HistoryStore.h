#pragma once

#include "history/HistoryTypes.h"

#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>

class HistoryWorker;

// The browsing history of the run: every call goes to a thread of its own, which alone
// opens and writes the database (HistoryDatabase), so that the window never waits for it.
// Answers come back as signals, on the thread that made the store. What fails is told
// once (failed): a full disk drops visits, and nothing else is lost.
class HistoryStore : public QObject
{
    Q_OBJECT
public:
    // path: the database file; empty keeps no history.
    explicit HistoryStore(const QString &path, QObject *parent = nullptr);
    // Waits until what was asked for has been written.
    ~HistoryStore() override;

    static QString defaultPath();

    void recordVisit(const QString &url, const QString &title, Transition transition);
    void setTitle(const QString &url, const QString &title);
    // The bookmarks the suggestions may name (what the menu holds, as it changes).
    void setBookmarks(const QList<BookmarkEntry> &bookmarks);
    // Finds the suggestions for the typed text; suggestionsFound(ticket, ...) answers. The
    // tickets grow: a question is dropped when a newer one was asked before its turn came.
    void suggest(const QString &typed, quint64 ticket, int limit = 8);
    // Finds visits, newest first, one per address and day (words: a search); visitsFound.
    void findVisits(const QString &search, quint64 ticket, int limit = 5000);
    void removeUrls(const QStringList &urls);
    // The visits from 'from' on (milliseconds since the epoch); every visit with 0.
    void removeSince(qint64 from);
    // Waits until everything asked for before has been done (closing, tests).
    void waitForIdle();

signals:
    void opened(const QString &notice);
    void suggestionsFound(quint64 ticket, const QString &typed, const QList<Suggestion> &suggestions);
    void visitsFound(quint64 ticket, const QList<HistoryVisit> &visits);
    // Something the history shows changed (a visit came, entries went).
    void changed();
    // Once a run for each kind of failure: what the user is told.
    void failed(const QString &message);

private:
    void run(std::function<void(HistoryWorker &)> job);

    QThread m_thread;
    HistoryWorker *m_worker;
    std::atomic<quint64> m_newestTicket{0};
};
