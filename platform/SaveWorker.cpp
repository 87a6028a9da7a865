/*
 * Runs a queue of file writes on one background thread. save() puts a job in, run() takes the
 * oldest, writes it with the lock released and records the result, and the waiting methods block
 * until the queue is empty and nothing is being written. One mutex guards the queue, flags and
 * results; m_wake signals new work or stopping, m_idle a finished job.
 */
#include "platform/SaveWorker.h"

#include "platform/UserFile.h"

#include <QCoreApplication>

SaveWorker &SaveWorker::shared()
{
    static SaveWorker worker;
    return worker;
}

// m_thread is declared last, so the members run() uses exist before it starts.
SaveWorker::SaveWorker() : m_thread([this] { run(); }) { }

SaveWorker::~SaveWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void SaveWorker::save(const QString &path, Produce produce, QObject *context, Done done)
{
    {
        std::lock_guard lock(m_mutex);
        // A job being written has already left the queue, so a newer save of its path is queued
        // behind it; a replaced job keeps its place in line.
        for (Job &job : m_jobs) {
            if (job.path == path) {
                // Not started yet: the newer content takes its place.
                job = Job{path, std::move(produce), context, std::move(done)};
                return;
            }
        }
        m_jobs.push_back(Job{path, std::move(produce), context, std::move(done)});
    }
    m_wake.notify_one();
}

SaveWorker::Result SaveWorker::waitFor(const QString &path)
{
    std::unique_lock lock(m_mutex);
    // Waits for the whole queue, not just this path.
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
    return m_results.value(path);
}

void SaveWorker::waitForAll()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

void SaveWorker::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty())
            return; // stopping, and nothing left to write
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();

        Result result;
        result.ok = UserFile::save(job.path, job.produce(), &result.error);
        if (!result.ok)
            qWarning("SaveWorker: cannot write %s: %s; the file is left as it was",
                     qPrintable(job.path), qPrintable(result.error));
        job.produce = nullptr; // the snapshot goes here, off the window's thread
        if (job.done && QCoreApplication::instance()) {
            // Told on the user-interface thread, from its event loop, where alone it can be
            // known whether the context is still there.
            QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [context = job.context, done = std::move(job.done), result] {
                        if (context)
                            done(result);
                    },
                    Qt::QueuedConnection);
        }

        lock.lock();
        // Recorded before m_busy clears, under the same lock, so a woken waiter finds the result.
        // The done call may still be waiting in the event loop by then.
        m_results.insert(job.path, result);
        m_busy = false;
        m_idle.notify_all();
    }
}
