#pragma once

#include "browsing/SessionFile.h"

#include <QToolButton>

class QStatusBar;

// The tabs of a run whose restoring start ended before it settled (a crash, a kill, a
// hang within the first seconds), offered in the status bar instead of restored at once:
// a page among them may be what ended it. A click restores them; the offer goes then.
class RestoreOffer : public QToolButton
{
    Q_OBJECT
public:
    RestoreOffer(const Session &session, QStatusBar *statusBar);

signals:
    void restoreRequested(const Session &session);

private:
    Session m_session;
};
