#pragma once

#include "browsing/SessionFile.h"

#include <QObject>
#include <QTimer>

class BrowserTabs;

// Keeps the session file up to date while the program runs: a change of the tabs is
// written within a second, off the user-interface thread, from a snapshot taken here. A
// normal close writes it one last time, marked so that the next start restores nothing.
class SessionKeeper : public QObject
{
    Q_OBJECT
public:
    SessionKeeper(const BrowserTabs *tabs, const QString &path, QObject *parent = nullptr);

    static constexpr int DelayMs = 1000;
    // What is typed into a page is kept with it (the engine's record of the page holds
    // its fields) at most this long after the first keystroke.
    static constexpr int TypingDelayMs = 10000;

    // Something of the tabs changed: the file follows within DelayMs.
    void changed();
    // The user typed into a page: the file follows within TypingDelayMs.
    void typedInto();
    // While held (tabs coming back a few at a time), the file keeps what it holds; let go,
    // it follows what changed meanwhile.
    void hold(bool held);
    // The session as the tabs stand now.
    Session snapshot() const;
    // Writes it now and waits; false (with the reason) when it could not be written.
    bool writeNow(bool closedNormally, QString *error = nullptr);

signals:
    // A write failed; the file on disk stays as it was (the reason).
    void saveFailed(const QString &error);

private:
    void write();

    const BrowserTabs *m_tabs;
    QString m_path;
    QTimer m_delay;
    QTimer m_typingDelay;
    QString m_lastError;
    bool m_held = false;
    bool m_changedWhileHeld = false;
};
