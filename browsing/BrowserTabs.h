#pragma once

#include "browsing/BrowserTab.h"
#include "platform/TChromium.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class ImageList;
class QStackedWidget;
class QTabBar;

// The tabs of the main window: one BrowserTab per position of the tab strip, its view in a
// stacked widget that shows the selected one. The owner connects each view as it comes and
// relays its ten events, with the view as sender, so that the window connects them once;
// it finds a sender's tab without searching. What the engine reports for a tab changes that
// tab's record and command state; the selected tab's changes are told again as the
// selected...() signals, which are all the window needs to follow.
class BrowserTabs : public QObject
{
    Q_OBJECT
public:
    BrowserTabs(QTabBar *strip, QStackedWidget *views, const ImageList *pictures,
                QObject *parent = nullptr);
    ~BrowserTabs() override;

    int count() const { return int(m_tabs.size()); }
    int current() const;
    bool isValid(int position) const { return position >= 0 && position < count(); }

    // Inserts a tab with the view, an empty record and the caption at the position (clamped
    // to 0..count), and connects the view. The owner owns the view from here on. The
    // selection does not move unless the strip was empty.
    int insert(int position, TChromium *view, const QString &caption);
    // Inserts a tab restored from the session: its caption and record at once, its view
    // (made by the view maker) with the history only when it is first selected.
    int insertRestored(int position, const QString &address, const QString &title,
                       const QString &caption, const QByteArray &history);
    void setViewMaker(std::function<TChromium *()> maker) { m_makeView = std::move(maker); }
    // Discards a tab that is not selected: its history is kept, its view destroyed (the
    // page, its process share and its pictures), and it shows dimmed. Selected again, it
    // gets a view that loads the history's current entry, scroll position included.
    void discard(int position);
    // Destroys the tab's view (once the event being handled is over), then its record, then
    // its tab item. The strip then selects the tab to the right, or the new last one.
    void remove(int position);
    // Destroys every tab's record, then its view, in position order.
    void clear();

    BrowserTab *tab(int position) const;
    BrowserTab *tabOf(const TChromium *view) const;
    int positionOf(const TChromium *view) const;
    TChromium *view(int position) const;
    TTabObject *record(int position) const;
    QList<TChromium *> views() const;

    void select(int position);
    // A discarded tab shows dimmed until it is selected again.
    void setDimmed(int position, bool dimmed);
    QString caption(int position) const;
    void setCaption(int position, const QString &caption);

    // What a command or the engine did to a tab.
    void browseStarted(int position);
    void reloadStarted(int position);
    void stopped(int position);
    void loadStarted(const TChromium *view);
    // shownAddress: what the address bar shows once the load is over.
    void loadEnded(const TChromium *view, const QString &shownAddress);
    void addressChanged(const TChromium *view, const QString &address);
    void titleChanged(const TChromium *view, const QString &title, const QString &caption);
    void statusChanged(const TChromium *view, const QString &status);
    // The strip selected the tab: its view shows, and everything of it is told.
    void showSelected(int position);

    // The tabs' clock, in milliseconds (BrowserTab::hiddenSince).
    qint64 now() const { return m_clock.elapsed() + 1; }

signals:
    // Every view's events.
    void OnLoadError(TChromium *sender, QWebEnginePage *browser, const ChromiumFrame &frame,
                     int errorCode, const QString &failedUrl, QString &errorText, bool &Result);
    void OnLoadEnd(TChromium *sender, QWebEnginePage *browser, const ChromiumFrame &frame,
                   int httpStatusCode, bool &Result);
    void OnLoadStart(TChromium *sender, QWebEnginePage *browser, const ChromiumFrame &frame);
    void OnTitleChange(TChromium *sender, QWebEnginePage *browser, const QString &title,
                       bool &Result);
    void OnStatusMessage(TChromium *sender, QWebEnginePage *browser, const QString &value,
                         TCefHandlerStatusType statusType, bool &Result);
    void OnAddressChange(TChromium *sender, QWebEnginePage *browser, const ChromiumFrame &frame,
                         const QString &url);
    void OnBeforeBrowse(TChromium *sender, QWebEnginePage *browser, const ChromiumFrame &frame,
                        const QUrl &request, QWebEnginePage::NavigationType navType,
                        bool isRedirect, bool &Result);
    void OnBeforePopup(TChromium *sender, QWebEnginePage *parentBrowser,
                       QWebEngineNewWindowRequest::DestinationType windowType, QString &url,
                       QWebEngineNewWindowRequest *client, bool &Result);
    void OnAuthCredentials(TChromium *sender, QWebEnginePage *browser, bool isProxy, int Port,
                           const QString &host, const QString &realm, const QString &scheme,
                           QString &username, QString &password, bool &Result);
    void OnGetDownloadHandler(TChromium *sender, QWebEnginePage *browser, const QString &mimeType,
                              const QString &fileName, qint64 contentLength,
                              QWebEngineDownloadRequest *handler, bool &Result);
    void externalLinkClicked(TChromium *sender, const QUrl &url);
    void zoomStepRequested(TChromium *sender, int direction);
    void fullScreenRequested(TChromium *sender, QWebEngineFullScreenRequest request);
    void closeRequested(TChromium *sender);
    void popupBlocked(TChromium *sender, const QUrl &url);
    void certificateError(TChromium *sender, QWebEngineCertificateError error);

    // Something the session keeps changed: a tab came, went, moved, was selected, or its
    // address or title changed.
    void changed();

    // The selected tab's changes.
    void selectedCommandState(const TabCommandState &state);
    void selectedAddress(const QString &address);
    void selectedHistory(bool canGoBack, bool canGoForward);
    void selectedStatus(const QString &status);

private:
    void connectView(TChromium *view);
    void addView(BrowserTab *tab, TChromium *view, int position);
    void makeView(BrowserTab *tab);
    void moved(int from, int to);
    void setToolTip(const BrowserTab *tab);
    void setState(BrowserTab *tab, const TabCommandState &state);
    bool isSelected(const BrowserTab *tab) const;
    void tellHistory(const BrowserTab *tab);
    void renumber(int from);
    void setIcon(int position);

    QTabBar *m_strip;
    QStackedWidget *m_views;
    const ImageList *m_pictures;
    std::vector<std::unique_ptr<BrowserTab>> m_tabs;
    QHash<const TChromium *, BrowserTab *> m_byView;
    std::function<TChromium *()> m_makeView;
    BrowserTab *m_shown = nullptr;
    QElapsedTimer m_clock;
};
