// The tabs of a run that did not close normally come back at the next start.
#include "app/MainUnit.h"

#include "app/AfterStartPage.h"
#include "browsing/BrowserTabs.h"
#include "browsing/HistoryBytes.h"
#include "browsing/SessionFile.h"
#include "browsing/SessionKeeper.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPointer>
#include <QTabBar>
#include <QTimer>

#include <functional>

namespace {
// A start page that takes longer than this does not keep the other restored tabs back.
constexpr int RestLatestMs = 1000;
} // namespace

namespace {

// Puts a session's tabs into the strip in order, as many as fit in one pass of the event
// loop at a time (QTabBar lays the strip out again at each insertion), so that the window
// and signals answer while thousands come back. Meanwhile the session file keeps the
// whole session.
class TabRestorer : public QObject
{
public:
    TabRestorer(TForm1 *window, Session session, int skipped, std::function<void(int, const SessionTab &)> insert,
                std::function<void()> done)
        : QObject(window), m_session(std::move(session)), m_skipped(skipped),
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

bool TForm1::restoreSession(const Session &session, bool withStartAddress)
{
    if (session.tabs.isEmpty())
        return false;
    // The tab made for the start page: with an address of the command line it loads that
    // after the restored tabs; without one it becomes the selected restored tab, so that no
    // view is made in vain. The others get their views when they are first chosen.
    const int made = withStartAddress ? -1 : session.selected;
    markRestoring();

    // The page shown is asked for first; the others come before and after its tab.
    TChromium *view = GetChromium(0);
    if (withStartAddress) {
        tabObject(0)->URL = m_startAddress;
        view->Load(m_startAddress);
    } else {
        const SessionTab &tab = session.tabs[made];
        tabObject(0)->URL = tab.address;
        tabObject(0)->Title = tab.title;
        m_tabs->setCaption(0, ShortenTitle(200, tab.title));
        HistoryBytes::showIn(view, tab.history, tab.address);
    }
    m_tabs->select(0);
    Edit1->setEditText(tabObject(0)->URL);

    m_session->hold(true);
    auto *restorer = new TabRestorer(
            this, session, made,
            [this](int position, const SessionTab &tab) {
                m_tabs->insertRestored(position, tab.address, tab.title, ShortenTitle(200, tab.title),
                                       tab.history);
            },
            [this] {
                m_session->hold(false);
                TabCloseAction1->setEnabled(TabSet1->count() > 1);
            });
    // What one pass takes now; the rest once the first page is in, which would otherwise
    // wait a pass for each of its messages from the engine.
    restorer->insertSome(false);
    whenStartPageIsIn(view, restorer, RestLatestMs, [restorer] { restorer->insertSome(); });
    return true;
}

void TForm1::restoreOfferedSession(const Session &session)
{
    if (m_closed || session.tabs.isEmpty())
        return;
    markRestoring();
    const int first = TabSet1->count();
    m_session->hold(true);
    auto *restorer = new TabRestorer(
            this, session, -1,
            [this, first](int position, const SessionTab &tab) {
                m_tabs->insertRestored(first + position, tab.address, tab.title,
                                       ShortenTitle(200, tab.title), tab.history);
            },
            [this, first, selected = session.selected] {
                m_session->hold(false);
                m_tabs->select(first + selected);
                TabCloseAction1->setEnabled(TabSet1->count() > 1);
            });
    restorer->insertSome();
}

void TForm1::markRestoring()
{
    // Should a page among the tabs end or hang the run, the next start only offers them.
    QString error;
    if (!SessionFile::markRestoreUnsettled(&error))
        qWarning("TForm1: cannot mark the restore (%s)", qPrintable(error));
    QTimer::singleShot(SessionFile::RestoreSettledMs, this, [] { SessionFile::markRestoreSettled(); });
}
