/*
 * Starts an Xvfb server on a free display number and sends mouse and key input to it through
 * xdotool. start() has to succeed first, since it picks the name that both input methods put into
 * the tool's DISPLAY; this keeps the input off the display the driver itself was started from. The
 * server then runs until the destructor stops it.
 */
#include "XDisplay.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

XDisplay::XDisplay() = default;

XDisplay::~XDisplay()
{
    // SIGTERM comes first and SIGKILL only after five seconds, so that Xvfb can remove its lock
    // and socket, which start() takes as signs of a used number.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(5000);
    }
}

bool XDisplay::start(QString *error)
{
    // Either file marks a number as taken: with 90 in use and 91 free, the name becomes ":91".
    int number = 90;
    while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))
           || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    m_name = QStringLiteral(":%1").arg(number);
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.start(QStringLiteral("Xvfb"), {m_name, QStringLiteral("-screen"), QStringLiteral("0"),
                                           QStringLiteral("1280x1024x24"),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server.waitForStarted(10000)) {
        *error = QStringLiteral("Xvfb cannot be started: %1").arg(m_server.errorString());
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
    // A started process is not yet a listening one; clients can connect only once the socket
    // exists.
    while (!QFile::exists(socket) && timer.elapsed() < 10000)
        QThread::msleep(50);
    if (!QFile::exists(socket)) {
        *error = QStringLiteral("Xvfb did not open display %1").arg(m_name);
        return false;
    }
    return true;
}

bool XDisplay::run(const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_name);
    tool.setProcessEnvironment(env);
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(QStringLiteral("xdotool"), arguments);
    // A failed start, a timeout and a non-zero exit code all give false.
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

void XDisplay::runDetached(const QStringList &arguments)
{
    auto *tool = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_name);
    tool->setProcessEnvironment(env);
    tool->setProcessChannelMode(QProcess::ForwardedChannels);
    // The process object outlives this call, so it is on the heap and deletes itself when xdotool
    // ends.
    QObject::connect(tool, &QProcess::finished, tool, &QObject::deleteLater);
    tool->start(QStringLiteral("xdotool"), arguments);
}
