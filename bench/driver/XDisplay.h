#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A private X display (Xvfb) for the measured programs, and real X input on it through
// xdotool: the programs get their commands as a user's mouse and keys would give them.
class XDisplay
{
public:
    XDisplay();
    ~XDisplay();
    bool start(QString *error);
    QString name() const { return m_name; }

    // Runs xdotool with the arguments and waits for it.
    bool run(const QStringList &arguments);
    // Starts xdotool and returns at once, so that the caller's event loop keeps running
    // while the input is delivered.
    void runDetached(const QStringList &arguments);

private:
    QProcess m_server;
    QString m_name;
};
