#pragma once

#include "browsing/BrowserTab.h"
#include "browsing/CertificateErrors.h"
#include "browsing/ClosedTabs.h"
#include "browsing/SignInRequest.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QWebEnginePage>
#include <functional>
#include <memory>
#include <vector>

class FindBar;
class ImageList;
class QPrinter;
class QStackedWidget;
class TabStrip;
class QUrl;
class QWebEngineCertificateError;
class QWebEngineFullScreenRequest;
class QWebEngineNewWindowRequest;
class QWebEnginePage;
class TChromium;
enum class TCefHandlerStatusType;
struct ChromiumFrame;

// The tabs of the main window: one BrowserTab per position of the tab strip, its view in a
// stacked widget that shows the selected one. It handles every view's engine events
// itself, for the view's own tab (its record, caption, command state, zoom, certificate
// page, full screen, pop-ups), and tells the window only what the window shows: the
// selected tab's changes (the selected...() signals) and what the window must do
// (pageFullScreenChanged(), externalLinkClicked(), popupBlocked()). Nothing else holds a
// view: a view is deleted with its tab, or when the tab is discarded.
class BrowserTabs : public QObject
{
    Q_OBJECT
public:
    // findBar: the bar that shows the selected tab's find state.
    BrowserTabs(TabStrip *strip, QStackedWidget *views, FindBar *findBar, const ImageList *pictures,
                QObject *parent = nullptr);
    ~BrowserTabs() override;

    // What makes a tab's view (the window's profile); what the address bar holds (the
    // pop-up rule of a pop-up without an address asks).
    void setViewMaker(std::function<TChromium *()> maker) { m_makeView = std::move(maker); }
    void setAddressBarText(std::function<QString()> text) { m_addressBarText = std::move(text); }
    // Who asks the user when a site or a proxy wants a user name and a password.
    void setSignInAsker(SignInAsker asker) { m_askSignIn = std::move(asker); }

    int count() const { return int(m_tabs.size()); }
    int current() const;
    bool isValid(int position) const { return position >= 0 && position < count(); }

    // Inserts a tab with a new view, an empty record and the caption "New Page" at Index
    // (clamped to 0..count); answers its position. The selection does not move unless the
    // strip was empty.
    int CreateChromium(int Index);
    // Inserts a tab restored from the session: its caption and record at once, its view
    // (with the history and the zoom) only when it is first selected.
    int insertRestored(int position, const QString &address, const QString &title,
                       const QString &caption, const QByteArray &history, int zoom = 100);
    // Shows a kept history (or, with none, the address) in the tab's view at the zoom the
    // page had.
    void showKept(BrowserTab *tab, const QByteArray &history, const QString &address, int zoom);
    // The new-tab steps: a tab right of position, selected, loading the address; a pop-up's
    // request opens there (the pop-up keeps window.opener), with the opener's tab kept
    // alive while it is open.
    int openRightOf(int position, const QString &address, QWebEngineNewWindowRequest *popup = nullptr,
                    TChromium *opener = nullptr);
    // Discards a tab that is not selected: the engine swaps its page out (the renderer, its
    // process share and its pictures go; the view, the history, the zoom and the find state
    // stay), and it shows dimmed. Selected again, it loads the history's current entry.
    void discard(int position);
    // Closes a tab unless it is the last one, keeping it for reopen(); the strip selects
    // the tab to the right, or the new last one.
    void close(int position);
    // Destroys the tab at Index: its view (once nothing holds it), its record and its
    // pieces, then its tab item.
    void FreeChromium(int Index);
    // The tab closed last comes back where it was, selected.
    void reopen();
    // Destroys every tab's record, then its view, in position order.
    void clear();

    BrowserTab *tab(int position) const;
    BrowserTab *tabOf(const TChromium *view) const;
    BrowserTab *selected() const { return tab(current()); }
    int positionOf(const TChromium *view) const;
    // The view at the position; none for a position outside the strip or a tab without one.
    TChromium *GetChromium(int cnt) const;
    TTabObject *record(int position) const;
    QList<TChromium *> TabControlList() const;

    void select(int position);
    // The strip scrolls to show the selected tab (tabs inserted before it push it away).
    void scrollToSelected();
    // A discarded tab shows dimmed until it is selected again.
    void setDimmed(int position, bool dimmed);
    QString caption(int position) const;
    void setCaption(int position, const QString &caption);
    // The caption for a title: the longest start of it that fits MaxWidth pixels of the
    // strip's font together with "...".
    QString ShortenTitle(int MaxWidth, const QString &Title) const;

    // Loads a bookmark's address in the tab (its visit is a bookmark's).
    void loadBookmark(int position, const QString &address);

    // What a command did to a tab.
    void browseStarted(int position);
    void reloadStarted(int position);
    void stopped(int position);
    // One zoom step of the tab's page (+1, -1), or back to 100 % (0); kept for its site,
    // whose other tabs follow.
    void zoomStep(int position, int direction);
    // The find bar on the selected tab's page: opened, or the next (previous) match.
    void FindAction1Execute();
    void findAgain(bool backward);
    // Ends a page's full screen (Escape, F11), whichever tab asked for it.
    void exitPageFullScreen();
    bool pageFillsScreen() const;
    // Prints the tab's page; the tab holds the job (one at a time) and done tells the end.
    // False when the tab has no page to print or prints already.
    bool print(int position, std::unique_ptr<QPrinter> printer, std::function<void(bool)> done);

    // The tab strip's change handler: the chosen tab's view shows, and everything of it
    // is told.
    void TabSet1Change(QObject *Sender, int NewTab, bool &AllowChange);

    // The tabs' clock, in milliseconds (BrowserTab::hiddenSince).
    qint64 now() const { return m_clock.elapsed() + 1; }

signals:
    // Something the session keeps changed: a tab came, went, moved, was selected, or its
    // address, title or zoom changed.
    void changed();
    void countChanged(int count);
    // The user typed into a tab's page: what the page holds changed, though none of the
    // tab's own records did.
    void typedInto();

    // The selected tab's changes, and everything of a tab when it is selected.
    void selectedChanged(int position);
    void selectedCommandState(const TabCommandState &state);
    void selectedAddress(const QString &address);
    void selectedTitle(const QString &title);
    void selectedHistory(bool canGoBack, bool canGoForward);
    void selectedStatus(const QString &status);
    void selectedZoom(int percent);
    // The page shown is one whose certificate was refused or let through by the user.
    void selectedInsecure(bool insecure);

    // A page started or ended filling the screen; the window gives it the screen.
    void pageFullScreenChanged(bool fillsScreen);
    // A link the user clicked to another program's scheme: queued, never inside the
    // engine's call.
    void externalLinkClicked(const QUrl &url);
    // The pop-up blocker kept a pop-up of the selected tab's page from opening.
    void popupBlocked(int position, const QUrl &url);
    // A tab's load began (the blocked pop-up it asked for is no longer its page's).
    void loadStarted(int position);
    // A page of the web or a local file was shown (a load or a move within the page ended;
    // not the engine's error pages, nor the program's own): its address, without a
    // password, its title and how it came (bookmark: opened from the bookmarks).
    void pageVisited(const QString &url, const QString &title, QWebEnginePage::NavigationType type,
                     bool bookmark);
    // The shown page of that address gave itself a title.
    void pageTitled(const QString &url, const QString &title);

private:
    // The engine's events of a tab's view (BrowserTabEvents.cpp), under the system's names.
    void connectView(BrowserTab *tab, TChromium *view);
    void Chromium1LoadStart(BrowserTab *tab);
    void Chromium1LoadEnd(BrowserTab *tab, const ChromiumFrame &frame);
    void Chromium1LoadError(BrowserTab *tab, const ChromiumFrame &frame, int errorCode);
    void Chromium1AddressChange(BrowserTab *tab, const QString &url);
    void Chromium1TitleChange(BrowserTab *tab, const QString &title);
    void Chromium1StatusMessage(BrowserTab *tab, const QString &value);
    void Chromium1BeforePopup(BrowserTab *tab, QString &url, QWebEngineNewWindowRequest *client,
                              bool &Result);
    void Chromium1AuthCredentials(BrowserTab *tab, const SignInRequest &request, QString &username,
                                  QString &password, bool &Result);
    void Chromium1CertificateError(BrowserTab *tab, QWebEngineCertificateError error);
    void pageFullScreenRequested(BrowserTab *tab, QWebEngineFullScreenRequest request);
    void closeRequested(BrowserTab *tab);
    void followSiteZoom(BrowserTab *tab);
    void correctKeptScroll(BrowserTab *tab);
    void tellInsecure();

    void addView(BrowserTab *tab, TChromium *view, int position);
    void makeView(BrowserTab *tab);
    void dropView(BrowserTab *tab);
    int insertTab(int position, std::unique_ptr<BrowserTab> tab, const QString &caption);
    void moved(int from, int to);
    void setToolTip(const BrowserTab *tab);
    void setState(BrowserTab *tab, const TabCommandState &state);
    bool isSelected(const BrowserTab *tab) const;
    void tellHistory(const BrowserTab *tab);
    void renumber(int from);
    void setIcon(int position);
    void endFullScreenOf(BrowserTab *tab);

    TabStrip *m_strip;
    QStackedWidget *m_views;
    FindBar *m_findBar;
    const ImageList *m_pictures;
    std::vector<std::unique_ptr<BrowserTab>> m_tabs;
    QHash<const TChromium *, BrowserTab *> m_byView;
    std::function<TChromium *()> m_makeView;
    std::function<QString()> m_addressBarText;
    BrowserTab *m_shown = nullptr;
    ClosedTabs m_closedTabs;
    CertificateExceptions m_certificateExceptions;
    SignInAsker m_askSignIn;
    QElapsedTimer m_clock;
};
