#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Writes the user's files (UserFile::save) on a thread of its own, so that no save stalls
// the window. The caller takes a snapshot on its own thread; the worker makes the bytes from
// it and saves them. A save of a path that is still waiting is replaced by a newer one, so
// the newest content is what ends up on disk, and saves run one at a time in the order
// asked. One worker for the process, made on the user-interface thread.
class SaveWorker
{
public:
    struct Result
    {
        bool ok = true;
        QString error; // the system's reason when not ok
    };
    using Produce = std::function<QByteArray()>;
    using Done = std::function<void(const Result &)>;

    static SaveWorker &shared();
    ~SaveWorker(); // finishes what was asked

    // Queues the save; produce runs on the worker. done runs on the user-interface thread
    // once the file is written (or could not be), unless context is gone by then or a newer
    // save of the same path replaced this one before it started.
    void save(const QString &path, Produce produce, QObject *context = nullptr, Done done = {});
    // Waits until every save asked for so far is done, and answers how the last save of
    // the path went (ok when it was never saved).
    Result waitFor(const QString &path);
    void waitForAll();

private:
    SaveWorker();
    void run();

    struct Job
    {
        QString path;
        Produce produce;
        QPointer<QObject> context;
        Done done;
    };
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    QHash<QString, Result> m_results;
    std::thread m_thread;
};
