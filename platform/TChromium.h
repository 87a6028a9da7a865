#pragma once

#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

class ChromiumPage;
class QWebEngineDownloadRequest;
class QWebEngineProfile;
class QAuthenticator;

// A frame as the engine names it in its events. Qt WebEngine 6.4 reports loads and
// addresses of the main frame only, so every frame reported here is the main frame.
struct ChromiumFrame
{
    QUrl url;
    bool isMain = true;
    QString Url() const { return url.toString(); }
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
    // How long a pop-up may take to name its address before it is taken as address-less.
    static constexpr int PopupAddressWaitMs = 1500;

    TChromium(QWebEngineProfile *profile, QWidget *parent);

    // Loads an address unchanged; a local path (absolute) is loaded as that file. An address
    // the engine would not start loading is reported as a failed load, so that whoever waits
    // for the load to end is not left waiting.
    void Load(const QString &address);

    // The engine browser of the view: its page, with history, reload and stop.
    QWebEnginePage *Browser() const;

    // Takes over a pop-up page made by the engine for another view.
    void adoptPopup(ChromiumPage *popup);

signals:
    // loadingChanged: a failed load; a stopped load is reported as the engine's
    // ERR_ABORTED (-3) failure.
    void OnLoadError(TChromium *sender, QWebEnginePage *browser, const ChromiumFrame &frame,
                     int errorCode, const QString &failedUrl, QString &errorText, bool &Result);
    // loadingChanged: a load that succeeded.
    void OnLoadEnd(TChromium *sender, QWebEnginePage *browser, const ChromiumFrame &frame,
                   int httpStatusCode, bool &Result);
    // loadingChanged: a load started.
    void OnLoadStart(TChromium *sender, QWebEnginePage *browser, const ChromiumFrame &frame);
    void OnTitleChange(TChromium *sender, QWebEnginePage *browser, const QString &title,
                       bool &Result);
    // linkHovered: the link under the mouse; an empty text when the pointer left it.
    void OnStatusMessage(TChromium *sender, QWebEnginePage *browser, const QString &value,
                         TCefHandlerStatusType statusType, bool &Result);
    // urlChanged.
    void OnAddressChange(TChromium *sender, QWebEnginePage *browser, const ChromiumFrame &frame,
                         const QString &url);
    // acceptNavigationRequest: Result true cancels the navigation.
    void OnBeforeBrowse(TChromium *sender, QWebEnginePage *browser, const ChromiumFrame &frame,
                        const QUrl &request, QWebEnginePage::NavigationType navType,
                        bool isRedirect, bool &Result);
    // createWindow, raised once the pop-up's first navigation names its address (url), or
    // with an empty url when it names none in time. client is the engine's page for the
    // pop-up: a handler that opens it takes it with adoptPopup. Result true: the handler
    // took care of the pop-up; an unadopted pop-up page is then dropped.
    void OnBeforePopup(TChromium *sender, QWebEnginePage *parentBrowser,
                       QWebEnginePage::WebWindowType windowType, QString &url,
                       ChromiumPage *&client, bool &Result);
    // authenticationRequired and proxyAuthenticationRequired: Result true gives username
    // and password to the server; false gives none.
    void OnAuthCredentials(TChromium *sender, QWebEnginePage *browser, bool isProxy, int Port,
                           const QString &host, const QString &realm, const QString &scheme,
                           QString &username, QString &password, bool &Result);
    // The profile's downloadRequested for a download started by this view's page: Result
    // true when a handler took the download (accepted it, or dropped it on purpose).
    void OnGetDownloadHandler(TChromium *sender, QWebEnginePage *browser, const QString &mimeType,
                              const QString &fileName, qint64 contentLength,
                              QWebEngineDownloadRequest *handler, bool &Result);

private:
    void connectPage(ChromiumPage *page);
    void handleLoadingChanged(const QWebEngineLoadingInfo &info);
    void handlePopupCreated(ChromiumPage *popup, QWebEnginePage::WebWindowType type);
    void raisePopup(ChromiumPage *popup, QWebEnginePage::WebWindowType type, const QUrl &url);
    void raiseLoadError(const QUrl &url, int errorCode, QString errorText);
    void handleAuthentication(const QUrl &url, QAuthenticator *authenticator, bool isProxy,
                              const QString &proxyHost);
    void handleDownload(QWebEngineDownloadRequest *download);

    ChromiumPage *m_page = nullptr;
    bool m_loading = false;
};
