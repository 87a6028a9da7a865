#include "app/TerminationSignals.h"

#include "platform/ProgramClosing.h"

#include "app/MainUnit.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

constexpr int Handled[] = {SIGTERM, SIGINT, SIGHUP};
int s_pipe[2] = {-1, -1};
struct sigaction s_previous[std::size(Handled)];

extern "C" void writeSignalToPipe(int signalNumber)
{
    // Only async-signal-safe calls here.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace
#endif

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
#ifdef Q_OS_UNIX
    if (s_pipe[0] != -1) {
        qWarning("TerminationSignals: already installed");
        return;
    }
    // Close-on-exec: the engine's helper processes must not hold the pipe.
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("TerminationSignals: no pipe (%s); signals end the program at once",
                 strerror(errno));
        s_pipe[0] = s_pipe[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);

    struct sigaction action = {};
    action.sa_handler = writeSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(Handled); ++i)
        ::sigaction(Handled[i], &action, &s_previous[i]);
#endif
}

TerminationSignals::~TerminationSignals()
{
#ifdef Q_OS_UNIX
    if (!m_notifier)
        return;
    for (size_t i = 0; i < std::size(Handled); ++i)
        ::sigaction(Handled[i], &s_previous[i], nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
#endif
}

void TerminationSignals::readPipe()
{
#ifdef Q_OS_UNIX
    unsigned char byte = 0;
    while (::read(s_pipe[0], &byte, 1) == 1) {
        m_received = true;
        emit received(byte);
    }
#endif
}

namespace {

// How often a close that waits for nested event loops looks again.
constexpr int NestedLoopPollMs = 20;

// Ends what runs an event loop of its own: menus, and modal dialogs (ours, a page's
// JavaScript alert, confirm and prompt, its file chooser), each as its cancel would.
void endModalLoops()
{
    for (int i = 0; i < 100 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(window);
        if (dialog && dialog->isVisible() && dialog->isModal())
            dialog->reject();
    }
}

// The closing sequence deletes the views, and with them whatever dialog a view runs on
// the stack: it may only run from the loop that runs the window, once every nested loop
// has returned.
void closeOnceLoopsHaveEnded(QPointer<TForm1> mainWindow, int runLoopLevel)
{
    if (!mainWindow)
        return;
    // A page that opens a dialog again as soon as one is cancelled would keep a loop open
    // for ever.
    ProgramClosing::setClosing(true);
    endModalLoops();
    if (QThread::currentThread()->loopLevel() > runLoopLevel) {
        QTimer::singleShot(NestedLoopPollMs, mainWindow, [mainWindow, runLoopLevel] {
            closeOnceLoopsHaveEnded(mainWindow, runLoopLevel);
        });
        return;
    }
    mainWindow->closeUnattended();
    // Another top-level window (a download's progress) would keep the loop going.
    QCoreApplication::quit();
}

} // namespace

void TerminationSignals::closeWhenTheRunEnds(TForm1 *mainWindow, TerminationSignals *termination,
                                             int runLoopLevel)
{
    const QPointer<TForm1> window(mainWindow);
    const auto closeAndQuit = [window, runLoopLevel] {
        closeOnceLoopsHaveEnded(window, runLoopLevel);
    };
    if (termination) {
        connect(termination, &TerminationSignals::received, mainWindow, closeAndQuit);
        if (termination->hasReceived())
            QTimer::singleShot(0, mainWindow, closeAndQuit);
    }
    connect(qGuiApp, &QGuiApplication::commitDataRequest, mainWindow,
            [mainWindow](QSessionManager &) { mainWindow->saveForSessionEnd(); });
    connect(qGuiApp, &QCoreApplication::aboutToQuit, mainWindow,
            [mainWindow] { mainWindow->closeUnattended(); });
}
