#pragma once

#include "ProcessTree.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

// One run of a measured program: started on the driver's clock, measured from /proc, and
// stopped with every helper process it started.
class BrowserRun
{
public:
    // wrapper: a command the program is run under (a profiler), or empty.
    BrowserRun(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment, const QString &logFile,
               const QStringList &wrapper = {});
    ~BrowserRun();

    // Starts the process; answers the clock's time just before it.
    qint64 start(const QElapsedTimer &clock);
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    int pid() const { return int(m_process.processId()); }
    TreeMemory memory() const;
    void stop();

private:
    QProcess m_process;
    QString m_program;
    QStringList m_arguments;
    QStringList m_wrapper;
};
