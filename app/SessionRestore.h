#pragma once

#include <QObject>

class BrowserTabs;
class SessionKeeper;
struct Session;

// The tabs of a run that did not close normally come back as they were, each loading when
// it is first selected: the selected one first, the others a pass of the event loop at a
// time once its page is in, the session file held meanwhile. A start that restores marks
// it, so that a restore that ends the run is only offered the next time.
class SessionRestore : public QObject
{
    Q_OBJECT
public:
    SessionRestore(BrowserTabs *tabs, SessionKeeper *keeper, QObject *parent);

    // At the start, into the window's first tab: with a start address from the command
    // line it loads that, after the restored tabs; false when no tab came back.
    bool restoreSession(const Session &session, const QString &startAddress);
    // The tabs a start found but only offered, after the open ones, the session's
    // selected one selected.
    void restoreOfferedSession(const Session &session);

private:
    void markRestoring();

    BrowserTabs *m_tabs;
    SessionKeeper *m_keeper;
};
