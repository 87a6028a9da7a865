#pragma once

#include "platform/PopupBlocker.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineCertificateError>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

class ChromiumPage;
class QWebEngineProfile;
class QAuthenticator;

// A frame as the engine names it in its events. Qt WebEngine 6.4 reports loads and
// addresses of the main frame only, so every frame reported here is the main frame.
struct ChromiumFrame
{
    QUrl url;
    bool isMain = true;
    // Fully encoded, as every address the program shows or stores: decoded, "%20" would be
    // a space and the address would no longer read back as the same address.
    QString Url() const { return url.toString(QUrl::FullyEncoded); }
};

// The kind of a status text; Qt WebEngine reports only the address under the mouse.
enum class TCefHandlerStatusType { Text, MouseOverUrl, KeyboardFocusUrl };

// The browser view of one tab: a QWebEngineView on a page of the browser's profile that
// raises the engine's events, each with the sending view first. The handlers connected to
// the events run at once (direct connection), so the reference parameters are in-out.
class TChromium : public QWebEngineView
{
    Q_OBJECT
public:
    TChromium(QWebEngineProfile *profile, QWidget *parent);
    ~TChromium() override;

    // The engine's net error of a load that ended before it replaced the page shown: it was
    // stopped, became a download, or was refused.
    static constexpr int ErrAborted = -3;

    // Loads an address unchanged, as the user's choice; a local path (absolute) is loaded as
    // that file. An address the engine would not start loading is reported as a failed
    // load, so that whoever waits for the load to end is not left waiting.
    void Load(const QString &address);

    // The engine browser of the view: its page, with history, reload and stop.
    QWebEnginePage *Browser() const;

    // Shows a pop-up that another view's page asked for in this view, which must not have
    // loaded anything yet. The pop-up keeps its window.opener, except a local page's, which
    // is loaded as a page of its own. The engine loads the pop-up's own address; any other
    // address is loaded here instead.
    void openPopup(QWebEngineNewWindowRequest *popup, const QString &address);

    // The address a pop-up asks for; empty for window.open() without one.
    static QString popupAddress(const QWebEngineNewWindowRequest &popup);

    // Where the page's main frame is going: the address of its last navigation let
    // through, redirects included. A certificate error for any other address is a part's.
    QUrl mainFrameTarget() const { return m_mainFrameTarget; }
    // How the page's last main-frame navigation came (a redirect keeps the way it began).
    QWebEnginePage::NavigationType navigationType() const { return m_navigationType; }

    // The user typed into the page since it loaded (a form may be half filled in).
    bool typedSinceLoad() const { return m_typedSinceLoad; }

    // While something asks the user about this view's page in a loop of its own, inside
    // the engine's call that named the page (a download's save dialog), the view must not
    // go: the engine would return into a page that is gone. Held, deleteWhenFree() waits.
    class Hold
    {
    public:
        explicit Hold(TChromium *view);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        QPointer<TChromium> m_view;
    };
    // Deletes the view from the event loop once nothing holds it; it reports no event more.
    void deleteWhenFree();
    // Something asks the user about the page now: it must not be swapped out either.
    bool isHeld() const { return m_holds > 0; }
    // Whether the page may start a download now: the first after each action of the user
    // (a click, a key, a page the user opened) may, and any once the user allowed them for
    // the site shown; a further one the page starts alone may not. A yes uses the action up.
    bool takeDownloadPermission();
    // The user allowed the site shown to download without asking each time.
    void allowDownloads();

signals:
    // loadingChanged: a failed load; a stopped load is reported as the engine's
    // ERR_ABORTED (-3) failure.
    void OnLoadError(TChromium *sender, QWebEnginePage *browser, const ChromiumFrame &frame,
                     int errorCode, const QString &failedUrl, QString &errorText, bool &Result);
    // loadingChanged: a load that succeeded; urlChanged outside a load: a navigation within
    // the page, for which the engine reports no load of its own.
    void OnLoadEnd(TChromium *sender, QWebEnginePage *browser, const ChromiumFrame &frame,
                   int httpStatusCode, bool &Result);
    // loadingChanged: a load started.
    void OnLoadStart(TChromium *sender, QWebEnginePage *browser, const ChromiumFrame &frame);
    void OnTitleChange(TChromium *sender, QWebEnginePage *browser, const QString &title,
                       bool &Result);
    // linkHovered: the link under the mouse; an empty text when the pointer left it. A
    // renderer process that died: a text saying so, cleared when the view loads again.
    void OnStatusMessage(TChromium *sender, QWebEnginePage *browser, const QString &value,
                         TCefHandlerStatusType statusType, bool &Result);
    // urlChanged.
    void OnAddressChange(TChromium *sender, QWebEnginePage *browser, const ChromiumFrame &frame,
                         const QString &url);
    // acceptNavigationRequest: Result true cancels the navigation.
    void OnBeforeBrowse(TChromium *sender, QWebEnginePage *browser, const ChromiumFrame &frame,
                        const QUrl &request, QWebEnginePage::NavigationType navType,
                        bool isRedirect, bool &Result);
    // newWindowRequested, for the pop-ups PopupBlocker lets through (the others are
    // dropped): url is the pop-up's address, empty when it has none; client is
    // the engine's request, which a handler that opens the pop-up passes to openPopup.
    // Result true: the handler took care of the pop-up; one nobody opened is dropped.
    void OnBeforePopup(TChromium *sender, QWebEnginePage *parentBrowser,
                       QWebEngineNewWindowRequest::DestinationType windowType, QString &url,
                       QWebEngineNewWindowRequest *client, bool &Result);
    // authenticationRequired and proxyAuthenticationRequired: Result true gives username
    // and password to the server; false gives none.
    void OnAuthCredentials(TChromium *sender, QWebEnginePage *browser, bool isProxy, int Port,
                           const QString &host, const QString &realm, const QString &scheme,
                           QString &username, QString &password, bool &Result);
    // A link the user clicked to an address the engine does not load (mailto:, another
    // program's scheme); the engine has not handed it to the desktop.
    void externalLinkClicked(TChromium *sender, const QUrl &url);
    // Ctrl and the mouse wheel over the page: one step larger (+1) or smaller (-1). The
    // page does not see the wheel.
    void zoomStepRequested(TChromium *sender, int direction);
    // The page asks to fill the screen (a video) or to leave it; the request must be
    // accepted or rejected before the handler returns.
    void fullScreenRequested(TChromium *sender, QWebEngineFullScreenRequest request);
    // The page's script called window.close().
    void closeRequested(TChromium *sender);
    // The user typed a character into the page (a form field, most likely).
    void typedInto(TChromium *sender);
    // The pop-up blocker kept a pop-up of the page's script from opening.
    void popupBlocked(TChromium *sender, const QUrl &url);
    // The engine found the site's certificate wanting. The site loads only when a handler
    // accepts the error before it returns; otherwise the load fails.
    void certificateError(TChromium *sender, QWebEngineCertificateError error);

protected:
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectPage(ChromiumPage *page);
    void handleLoadingChanged(const QWebEngineLoadingInfo &info);
    void handleRendererGone();
    void handleNewWindowRequest(QWebEngineNewWindowRequest &request);
    void followPopupBlocker();
    void raiseLoadError(const QUrl &url, int errorCode, QString errorText);
    void handleAuthentication(const QUrl &url, QAuthenticator *authenticator, bool isProxy,
                              const QString &proxyHost);

    ChromiumPage *m_page = nullptr;
    bool m_loading = false;
    bool m_rendererGone = false;
    PopupBlocker m_popups;
    int m_wheelZoom = 0; // wheel turns not yet a whole zoom step
    bool m_typedSinceLoad = false;
    // A page can change its title a hundred thousand times a second; the handlers hear the
    // newest at most every TitleIntervalMs (the first at once), or the engine's messages
    // pile up faster than this thread takes them.
    static constexpr int TitleIntervalMs = 50;
    void tellTitle();
    QTimer *m_titleTimer = nullptr;
    QString m_newTitle;
    QString m_toldTitle;
    QUrl m_mainFrameTarget;
    QWebEnginePage::NavigationType m_navigationType = QWebEnginePage::NavigationTypeOther;
    int m_holds = 0;
    bool m_deleteWhenFree = false;
    bool m_userActedForDownload = true; // a new view shows what the user asked for
    QString m_downloadsAllowedHost;     // with the scheme: "https://host:port"
};
