// The tabs of a run that did not close normally come back at the next start.
#include "app/MainUnit.h"

#include "app/AfterStartPage.h"
#include "browsing/BrowserTabs.h"
#include "browsing/HistoryBytes.h"
#include "browsing/SessionFile.h"

#include <QAction>
#include <QTabBar>
#include <QTimer>

namespace {
// A start page that takes longer than this does not keep the close buttons back.
constexpr int CloseButtonsLatestMs = 1000;
} // namespace

bool TForm1::restoreSession(const Session &session, bool withStartAddress)
{
    if (session.tabs.isEmpty())
        return false;
    // The tab made for the start page: with an address of the command line it loads that
    // after the restored tabs; without one it becomes the selected restored tab, so that no
    // view is made in vain. The others get their views when they are first chosen.
    const int made = withStartAddress ? -1 : session.selected;
    // Should a page among them end or hang the run, the next start only offers them.
    QString markError;
    if (!SessionFile::markRestoreUnsettled(&markError))
        qWarning("TForm1: cannot mark the restore (%s)", qPrintable(markError));
    settleRestoreLater();
    // The tabs' close buttons cost the first page a good part of a millisecond each: they
    // come once it is in.
    TabSet1->setTabsClosable(false);
    for (int i = 0; i < session.tabs.size(); ++i) {
        const SessionTab &tab = session.tabs[i];
        if (i != made)
            m_tabs->insertRestored(i, tab.address, tab.title, ShortenTitle(200, tab.title), tab.history);
    }
    const int shown = withStartAddress ? int(session.tabs.size()) : made;
    TChromium *view = GetChromium(shown);
    if (withStartAddress) {
        tabObject(shown)->URL = m_startAddress;
        view->Load(m_startAddress);
    } else {
        const SessionTab &tab = session.tabs[made];
        tabObject(shown)->URL = tab.address;
        tabObject(shown)->Title = tab.title;
        m_tabs->setCaption(shown, ShortenTitle(200, tab.title));
        HistoryBytes::showIn(view, tab.history, tab.address);
    }
    m_tabs->select(shown);
    Edit1->setEditText(tabObject(shown)->URL);
    TabCloseAction1->setEnabled(TabSet1->count() > 1);
    whenStartPageIsIn(view, this, CloseButtonsLatestMs, [this] { makeCloseButtons(); });
    return true;
}

void TForm1::restoreOfferedSession(const Session &session)
{
    if (m_closed || session.tabs.isEmpty())
        return;
    QString markError;
    if (!SessionFile::markRestoreUnsettled(&markError))
        qWarning("TForm1: cannot mark the restore (%s)", qPrintable(markError));
    settleRestoreLater();
    const int first = TabSet1->count();
    // A strip that shows lays all its tabs out again at each insertion: hidden, it does so
    // once when it shows again.
    TabSet1->hide();
    for (int i = 0; i < session.tabs.size(); ++i) {
        const SessionTab &tab = session.tabs[i];
        m_tabs->insertRestored(first + i, tab.address, tab.title, ShortenTitle(200, tab.title), tab.history);
    }
    TabSet1->show();
    m_tabs->select(first + session.selected);
    TabCloseAction1->setEnabled(TabSet1->count() > 1);
}

void TForm1::settleRestoreLater()
{
    QTimer::singleShot(SessionFile::RestoreSettledMs, this, [] { SessionFile::markRestoreSettled(); });
}

void TForm1::makeCloseButtons()
{
    if (TabSet1->tabsClosable())
        return;
    // Each button makes a strip that shows lay all its tabs out again: hidden, it does so
    // once, whatever the number of tabs.
    const bool shown = TabSet1->isVisible();
    TabSet1->hide();
    TabSet1->setTabsClosable(true);
    TabSet1->setVisible(shown);
}
