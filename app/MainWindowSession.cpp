// The tabs of a run that did not close normally come back at the next start.
#include "app/MainUnit.h"

#include "app/AfterStartPage.h"
#include "browsing/BrowserTabs.h"
#include "browsing/HistoryBytes.h"
#include "browsing/SessionFile.h"

#include <QAction>
#include <QTabBar>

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
    whenStartPageIsIn(view, this, CloseButtonsLatestMs, [this] { TabSet1->setTabsClosable(true); });
    return true;
}
