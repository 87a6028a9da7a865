#pragma once

#include "browsing/FindBar.h"
#include "browsing/TTabObject.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <utility>

class CertificateErrorPage;
class PrintJob;
class TChromium;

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

// One tab and everything of it: its browser view, or, while it has none (restored or
// reopened, and not yet shown), the back/forward history the next view shows; its record
// and command state; its find bar's state; its zoom; the certificate error page over its
// view; whether its page fills the screen; its print job. Destroying the tab, or taking
// its view away, takes all of it that belongs to the view. The tabs' owner (BrowserTabs) keeps
// the position up to date and is the only one to hold its view.
class BrowserTab : public QObject
{
    Q_OBJECT
public:
    explicit BrowserTab(QObject *parent = nullptr);
    ~BrowserTab() override;

    TChromium *view() const { return m_view; }
    // The tab's view from now on; the tab deletes it.
    void setView(TChromium *view);
    // The view goes (from the event loop, once nothing holds it), and with it its page's
    // full screen, certificate error page and print job; its history and zoom are kept
    // for the next view.
    void releaseView();
    // The history now: the view's, or the one kept for the next view.
    QByteArray history() const;
    // Kept for the next view; empty: the next view loads the record's address.
    QByteArray keptHistory() const { return m_history; }
    void keepHistory(const QByteArray &history) { m_history = history; }

    TTabObject &record() { return m_record; }
    const TTabObject &record() const { return m_record; }
    TabCommandState &state() { return m_state; }
    int position() const { return m_position; }
    void setPosition(int position) { m_position = position; }
    // When the tab was last left for another one (the tabs' clock); 0 while selected.
    qint64 hiddenSince() const { return m_hiddenSince; }
    void setHiddenSince(qint64 time) { m_hiddenSince = time; }

    // A page's script opened the tab (a pop-up): its window.close() closes it. The opener
    // is not discarded while the pop-up is open: it may still be waiting on it.
    bool openedByPage() const { return m_openedByPage; }
    TChromium *opener() const;
    void setOpener(TChromium *opener, bool openedByPage);

    // The next page the tab shows is a bookmark's.
    void markBookmarkNavigation() { m_bookmarkNavigation = true; }
    bool takeBookmarkNavigation() { return std::exchange(m_bookmarkNavigation, false); }

    FindBar::PageState findState() const { return m_find; }
    void setFindState(const FindBar::PageState &state) { m_find = state; }
    // The page zoom in percent: the view's, or the one the next view, or a kept page once
    // its position is back, gets.
    int zoom() const;
    void setZoom(int percent);

    // A kept page (a discarded tab's, a restored one's) whose scroll position was taken at
    // this zoom comes back at 100 % (see BrowserTabs::correctKeptScroll): the view stays
    // at 100 % until finishComingBack(), and zoom() answers the zoom it will get.
    void comeBackAtNormalZoom(int percent);
    // The zoom a kept page's position was taken at while it comes back; 0 otherwise.
    int keptZoom() const { return m_keptZoom; }
    // The view gets its zoom.
    void finishComingBack();

    CertificateErrorPage *certificatePage() const;
    // The page over the view, the tab's from now on (an earlier one goes).
    void setCertificatePage(CertificateErrorPage *page);
    // The page over the view goes (the page it covered does).
    void dropCertificatePage();
    bool fillsScreen() const { return m_fillsScreen; }
    void setFillsScreen(bool fills) { m_fillsScreen = fills; }
    PrintJob *printJob() const;
    void setPrintJob(PrintJob *job);
    // A site's sign-in is asked at most MaxSignInTries times a load: false once they are used.
    static constexpr int MaxSignInTries = 3;
    bool takeSignInTry() { return m_signInTries < MaxSignInTries && ++m_signInTries > 0; }
    void resetSignInTries() { m_signInTries = 0; }

private:
    TChromium *m_view = nullptr;
    QByteArray m_history;
    TTabObject m_record;
    TabCommandState m_state;
    int m_position = -1;
    qint64 m_hiddenSince = 0;
    bool m_openedByPage = false;
    bool m_bookmarkNavigation = false;
    QPointer<TChromium> m_opener;
    FindBar::PageState m_find;
    int m_zoom = 100;
    int m_keptZoom = 0;
    QPointer<CertificateErrorPage> m_certificatePage;
    bool m_fillsScreen = false;
    QPointer<PrintJob> m_printJob;
    int m_signInTries = 0;
};
