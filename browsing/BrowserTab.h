#pragma once

#include "browsing/TTabObject.h"
#include "platform/TChromium.h"

#include <QByteArray>
#include <QPointer>

// What the shared navigation commands and the address bar show while a tab is selected.
// Each tab keeps its own, so that a load in one tab never greys out another.
struct TabCommandState
{
    bool browse = true;
    bool cancel = false;
    bool reload = false;
    bool addressBar = true;
    bool operator==(const TabCommandState &) const = default;
};

// One tab: its browser view, its record and its command state, and where it stands on the
// tab strip. The tabs' owner (BrowserTabs) keeps the position up to date and destroys the
// view with the tab.
class BrowserTab
{
public:
    explicit BrowserTab(TChromium *view) : m_view(view) { }
    // A tab restored from the session has no view until it is first selected.
    void setView(TChromium *view) { m_view = view; }
    BrowserTab(const BrowserTab &) = delete;
    BrowserTab &operator=(const BrowserTab &) = delete;

    TChromium *view() const { return m_view; }
    TTabObject &record() { return m_record; }
    const TTabObject &record() const { return m_record; }
    TabCommandState &state() { return m_state; }
    int position() const { return m_position; }
    // A page's script opened the tab (a pop-up): its window.close() closes it. The opener
    // is not discarded while the pop-up is open: it may still be waiting on it.
    bool openedByPage = false;
    QPointer<TChromium> opener;
    // A restored tab not shown yet: the history its view gets when it is.
    QByteArray pendingHistory;
    // When the tab was last left for another one (the tabs' clock); 0 while selected.
    qint64 hiddenSince = 0;
    void setPosition(int position) { m_position = position; }

private:
    TChromium *m_view;
    TTabObject m_record;
    TabCommandState m_state;
    int m_position = -1;
};
