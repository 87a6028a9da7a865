#pragma once

#include <QPointer>
#include <QToolButton>
#include <QUrl>

class BrowserTabs;
class QStatusBar;
class TChromium;

// The status bar's word that the pop-up blocker kept a pop-up of the selected tab's page
// from opening: a click opens it in a tab beside its opener. It is that page's only: it
// goes when another tab is chosen or the page loads anew.
class BlockedPopupNotice : public QToolButton
{
    Q_OBJECT
public:
    BlockedPopupNotice(BrowserTabs *tabs, QStatusBar *statusBar);

private:
    void showFor(int position, const QUrl &url);
    void openPopup();

    BrowserTabs *m_tabs;
    QPointer<TChromium> m_opener;
    QUrl m_popup;
};
