#include "app/SessionRestore.h"

#include "app/AfterStartPage.h"
#include "browsing/BrowserTabs.h"
#include "browsing/SessionFile.h"
#include "browsing/SessionKeeper.h"
#include "platform/TChromium.h"

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace {

// A start page that takes longer than this does not keep the other restored tabs back.
constexpr int RestLatestMs = 1000;

// Puts a session's tabs into the strip in order, as many as fit in one pass of the event
// loop at a time (QTabBar lays the strip out again at each insertion), so that the window
// and signals answer while thousands come back. Meanwhile the session file keeps the
// whole session.
class TabRestorer : public QObject
{
public:
    TabRestorer(QObject *parent, Session session, int skipped,
                std::function<void(int, const SessionTab &)> insert, std::function<void()> done)
        : QObject(parent), m_session(std::move(session)), m_skipped(skipped),
          m_insert(std::move(insert)), m_done(std::move(done))
    {
    }

    // Inserts a pass's worth, and asks for the next pass (unless told not to); once every
    // tab is in, tells so and goes.
    void insertSome(bool goOn = true)
    {
        if (m_finished)
            return;
        QElapsedTimer pass;
        pass.start();
        while (m_next < m_session.tabs.size() && pass.elapsed() < PassMs) {
            if (m_next != m_skipped)
                m_insert(int(m_next), m_session.tabs[m_next]);
            ++m_next;
        }
        if (m_next < m_session.tabs.size()) {
            if (goOn)
                QTimer::singleShot(0, this, [this] { insertSome(); });
            return;
        }
        m_finished = true;
        m_done();
        deleteLater();
    }

private:
    static constexpr int PassMs = 15;
    Session m_session;
    qsizetype m_skipped;
    qsizetype m_next = 0;
    bool m_finished = false;
    std::function<void(int, const SessionTab &)> m_insert;
    std::function<void()> m_done;
};

} // namespace

SessionRestore::SessionRestore(BrowserTabs *tabs, SessionKeeper *keeper, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_keeper(keeper)
{
}

bool SessionRestore::restoreSession(const Session &session, const QString &startAddress)
{
    if (session.tabs.isEmpty())
        return false;
    // The tab made for the start page: with an address of the command line it loads that
    // after the restored tabs; without one it becomes the selected restored tab, so that no
    // view is made in vain. The others get their views when they are first chosen.
    const bool withStartAddress = !startAddress.isEmpty();
    const int made = withStartAddress ? -1 : session.selected;
    markRestoring();

    // The page shown is asked for first; the others come before and after its tab.
    BrowserTab *first = m_tabs->tab(0);
    TChromium *view = first->view();
    if (withStartAddress) {
        first->record().URL = startAddress;
        view->Load(startAddress);
    } else {
        const SessionTab &tab = session.tabs[made];
        first->record().URL = tab.address;
        first->record().Title = tab.title;
        m_tabs->setCaption(0, m_tabs->ShortenTitle(200, tab.title));
        m_tabs->showKept(first, tab.history, tab.address, tab.zoom);
    }
    m_tabs->select(0);

    m_keeper->hold(true);
    auto *restorer = new TabRestorer(
            this, session, made,
            [this](int position, const SessionTab &tab) {
                m_tabs->insertRestored(position, tab.address, tab.title,
                                       m_tabs->ShortenTitle(200, tab.title), tab.history, tab.zoom);
            },
            [this] {
                m_keeper->hold(false);
                // The strip shows the selected tab, however many went in before it.
                m_tabs->scrollToSelected();
            });
    // What one pass takes now; the rest once the first page is in, which would otherwise
    // wait a pass for each of its messages from the engine.
    restorer->insertSome(false);
    whenStartPageIsIn(view, restorer, RestLatestMs, [restorer] { restorer->insertSome(); });
    return true;
}

void SessionRestore::restoreOfferedSession(const Session &session)
{
    if (session.tabs.isEmpty())
        return;
    markRestoring();
    const int first = m_tabs->count();
    m_keeper->hold(true);
    auto *restorer = new TabRestorer(
            this, session, -1,
            [this, first](int position, const SessionTab &tab) {
                m_tabs->insertRestored(first + position, tab.address, tab.title,
                                       m_tabs->ShortenTitle(200, tab.title), tab.history, tab.zoom);
            },
            [this, first, selected = session.selected] {
                m_keeper->hold(false);
                m_tabs->select(first + selected);
            });
    restorer->insertSome();
}

void SessionRestore::markRestoring()
{
    // Should a page among the tabs end or hang the run, the next start only offers them.
    QString error;
    if (!SessionFile::markRestoreUnsettled(&error))
        qWarning("SessionRestore: cannot mark the restore (%s)", qPrintable(error));
    QTimer::singleShot(SessionFile::RestoreSettledMs, this, [] { SessionFile::markRestoreSettled(); });
}
