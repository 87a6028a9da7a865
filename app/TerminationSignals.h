#pragma once

#include <QObject>

class QSocketNotifier;
class TForm1;

// Turns SIGTERM, SIGINT and SIGHUP into the Qt signal received() on the main thread, so
// that a run ended from outside still closes through the main window's closing sequence.
// The handler only writes the signal's number into a pipe; everything else happens in
// the event loop. Make it once the engine has started (the first view exists): starting,
// the engine puts these signals back to their default. At most one instance at a time;
// the previous handlers come back when it goes. Elsewhere than on Unix it does nothing.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    bool isActive() const { return m_notifier != nullptr; }
    // A signal has come, possibly before anything was connected to received().
    bool hasReceived() const { return m_received; }

    // Closes the main window (and so runs its closing sequence once) however the run
    // ends: one of the signals (also one that came before this call), the application
    // quitting. A signal that comes while a dialog or menu runs a loop of its own cancels
    // them and closes once the loop at runLoopLevel runs again (1: QApplication::exec()).
    // At the desktop session's end it saves what closing saves without closing, since the
    // session manager may then end the process or let it go on.
    static void closeWhenTheRunEnds(TForm1 *mainWindow, TerminationSignals *termination,
                                    int runLoopLevel);

signals:
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
    bool m_received = false;
};
