/*
 * Gathers bursts of tab changes into single writes. When m_delay runs out, write() takes a
 * snapshot and hands it to the shared SaveWorker, which calls back with the outcome. While m_held
 * is set, changes are only remembered, and letting go starts the clock for them.
 */
#include "browsing/SessionKeeper.h"

#include "browsing/BrowserTabs.h"
#include "platform/SaveWorker.h"

#include <utility>

SessionKeeper::SessionKeeper(const BrowserTabs *tabs, const QString &path, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_path(path)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(DelayMs);
    connect(&m_delay, &QTimer::timeout, this, &SessionKeeper::write);
    m_typingDelay.setSingleShot(true);
    // This timer ends in changed(), which adds DelayMs of its own: 9000 ms here and 1000 there
    // make the 10000 promised.
    m_typingDelay.setInterval(TypingDelayMs - DelayMs);
    connect(&m_typingDelay, &QTimer::timeout, this, &SessionKeeper::changed);
}

void SessionKeeper::typedInto()
{
    // The first keystroke starts the clock; the ones after it ride along.
    if (!m_typingDelay.isActive() && !m_delay.isActive())
        m_typingDelay.start();
}

void SessionKeeper::hold(bool held)
{
    m_held = held;
    if (!held && std::exchange(m_changedWhileHeld, false))
        changed();
}

void SessionKeeper::changed()
{
    if (m_held) {
        m_changedWhileHeld = true;
        return;
    }
    // The first change starts the clock; later ones ride along, so that a busy page cannot
    // keep the file from being written.
    if (!m_delay.isActive())
        m_delay.start();
}

Session SessionKeeper::snapshot() const
{
    Session session;
    session.selected = qMax(m_tabs->current(), 0);
    for (int i = 0; i < m_tabs->count(); ++i) {
        const BrowserTab *tab = m_tabs->tab(i);
        session.tabs.append({tab->record().URL, tab->record().Title, tab->history(), tab->zoom()});
    }
    return session;
}

void SessionKeeper::write()
{
    // The timer may have been started before the hold began, so the check in changed() is not
    // enough.
    if (m_held) {
        m_changedWhileHeld = true;
        return;
    }
    const Session session = snapshot();
    SaveWorker::shared().save(
            m_path, [session] { return SessionFile::toBytes(session); }, this,
            [this](const SaveWorker::Result &result) {
                // Told once a failure, not every second it lasts.
                if (!result.ok && result.error != m_lastError)
                    emit saveFailed(result.error);
                // A success clears it, so the same error is told again if it comes back later.
                m_lastError = result.ok ? QString() : result.error;
            });
}

bool SessionKeeper::writeNow(bool closedNormally, QString *error)
{
    // A timer still running could write again afterwards from a plain snapshot(), whose
    // closedNormally is false, and undo the mark of a normal close.
    m_delay.stop();
    m_typingDelay.stop();
    Session session = snapshot();
    session.closedNormally = closedNormally;
    SaveWorker::shared().save(m_path, [session] { return SessionFile::toBytes(session); });
    const SaveWorker::Result result = SaveWorker::shared().waitFor(m_path);
    if (!result.ok && error)
        *error = result.error;
    return result.ok;
}
