#include "BrowserRun.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>

namespace {

// The start time of a process (field 22 of its stat line), so that a process id that was
// reused meanwhile is not taken for the one seen before.
QByteArray startTimeOf(int pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray stat = file.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.value(19);
}

} // namespace

BrowserRun::BrowserRun(const QString &program, const QStringList &arguments,
                       const QProcessEnvironment &environment, const QString &logFile,
                       const QStringList &wrapper)
    : m_program(program), m_arguments(arguments), m_wrapper(wrapper)
{
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(logFile, QIODevice::Append);
}

BrowserRun::~BrowserRun()
{
    stop();
}

qint64 BrowserRun::start(const QElapsedTimer &clock)
{
    const qint64 at = clock.nsecsElapsed();
    if (m_wrapper.isEmpty())
        m_process.start(m_program, m_arguments);
    else
        m_process.start(m_wrapper.first(), m_wrapper.mid(1) + QStringList{m_program} + m_arguments);
    return at;
}

TreeMemory BrowserRun::memory() const
{
    return running() ? ProcessTree::measure(pid()) : TreeMemory();
}

void BrowserRun::stop()
{
    if (!running())
        return;
    QList<QPair<int, QByteArray>> tree;
    for (int pid : ProcessTree::descendants(pid()))
        tree.append({pid, startTimeOf(pid)});
    if (!m_wrapper.isEmpty()) {
        // A profiler writes its data once the program has ended: end the program itself and
        // give the profiler time to finish.
        const QString program = QFileInfo(m_program).canonicalFilePath();
        for (const auto &[pid, started] : tree) {
            if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == program)
                ::kill(pid, SIGTERM);
        }
        m_process.waitForFinished(300000);
    }
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // The engine's helpers end when the browser has gone; any still there after a grace
    // period are ended here, each by its own id.
    for (int round = 0; round < 30; ++round) {
        bool alive = false;
        for (const auto &[pid, started] : tree)
            alive = alive || (!started.isEmpty() && startTimeOf(pid) == started);
        if (!alive)
            return;
        QThread::msleep(100);
    }
    for (const auto &[pid, started] : tree) {
        if (!started.isEmpty() && startTimeOf(pid) == started)
            ::kill(pid, SIGKILL);
    }
}
