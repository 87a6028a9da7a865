// The tabs of a run that did not close normally come back at the next start.
#include "app/MainUnit.h"

#include "browsing/BrowserTabs.h"
#include "browsing/SessionFile.h"

#include <QAction>
#include <QTabBar>

bool TForm1::restoreSession(const Session &session, bool withStartAddress)
{
    if (session.tabs.isEmpty())
        return false;
    // The tab made for the start page stays only for an address of the command line, after
    // the restored ones; without one it goes once the selected restored tab shows.
    for (int i = 0; i < session.tabs.size(); ++i) {
        const SessionTab &tab = session.tabs[i];
        m_tabs->insertRestored(i, tab.address, tab.title, ShortenTitle(200, tab.title), tab.history);
    }
    const int started = int(session.tabs.size());
    if (withStartAddress) {
        tabObject(started)->URL = m_startAddress;
        m_tabs->select(started);
        Edit1->setEditText(m_startAddress);
        GetChromium(started)->Load(m_startAddress);
    } else {
        m_tabs->select(session.selected);
        FreeChromium(started);
    }
    TabCloseAction1->setEnabled(TabSet1->count() > 1);
    return true;
}
