#include "platform/TChromium.h"

#include "platform/ChromiumPage.h"
#include "platform/HeapTrim.h"
#include "platform/LocalFileConfinement.h"
#include "platform/PageAddresses.h"

#include <QAuthenticator>
#include <QChildEvent>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWheelEvent>

namespace {
// This file's words, in the language of the run.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(TChromium)
};

QString rendererGoneText()
{
    return Texts::tr("ページのプロセスが終了しました。再読み込みしてください。");
}

QString refusedText()
{
    return Texts::tr("このアドレスはエンジンの内部ページのため開きません。");
}

// Where a local page could go itself: the web, and the files of its own folder tree.
bool localPageMayOpen(const QUrl &target, const QUrl &page)
{
    return PageAddresses::isWebAddress(target)
            || (target.isLocalFile()
                && LocalFileConfinement::allows(QWebEngineUrlRequestInfo::ResourceTypeSubFrame,
                                                target, page));
}

// Set on a pop-up request of a local page while it is being answered.
constexpr char DetachedPopup[] = "mistpaneDetachedPopup";

QUrl addressToUrl(const QString &address)
{
    if (QDir::isAbsolutePath(address) && !address.contains(QLatin1String("://")))
        return QUrl::fromLocalFile(address);
    return QUrl(address, QUrl::TolerantMode);
}

} // namespace

TChromium::TChromium(QWebEngineProfile *profile, QWidget *parent) : QWebEngineView(parent)
{
    auto *page = new ChromiumPage(profile, this);
    // A page may ask for the whole screen (a video); the window decides.
    page->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    setPage(page);
    connectPage(page);
}

TChromium::~TChromium()
{
    // The page and everything the engine kept for it are freed now and just after; glibc
    // would keep most of that memory to itself.
    HeapTrim::requestSoon();
}

QWebEnginePage *TChromium::Browser() const
{
    return m_page;
}

void TChromium::connectPage(ChromiumPage *page)
{
    m_page = page;
    connect(page, &QWebEnginePage::loadingChanged, this, &TChromium::handleLoadingChanged);
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        emit OnAddressChange(this, m_page, ChromiumFrame{url, true},
                             url.toString(QUrl::FullyEncoded));
        // A navigation within the page (an anchor, the page's own history entries) changes
        // the address outside any load, and Qt WebEngine reports no load for it: it has
        // ended here, and whoever waits for its load end must hear so.
        if (!m_page->isLoading()) {
            m_loading = false;
            bool result = false;
            emit OnLoadEnd(this, m_page, ChromiumFrame{url, true}, 0, result);
        }
    });
    m_titleTimer = new QTimer(this);
    m_titleTimer->setInterval(TitleIntervalMs);
    connect(m_titleTimer, &QTimer::timeout, this, [this] {
        if (m_newTitle == m_toldTitle)
            m_titleTimer->stop();
        else
            tellTitle();
    });
    connect(page, &QWebEnginePage::titleChanged, this, [this](const QString &title) {
        m_newTitle = title;
        if (m_titleTimer->isActive())
            return; // told when the interval ends
        tellTitle();
        m_titleTimer->start();
    });
    connect(page, &QWebEnginePage::linkHovered, this, [this](const QString &url) {
        bool result = false;
        emit OnStatusMessage(this, m_page, url, TCefHandlerStatusType::MouseOverUrl, result);
    });
    connect(page, &ChromiumPage::navigationRequested, this,
            [this](const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame,
                   bool &accept) {
                bool cancel = false;
                emit OnBeforeBrowse(this, m_page, ChromiumFrame{url, isMainFrame}, url, type,
                                    type == QWebEnginePage::NavigationTypeRedirect, cancel);
                accept = !cancel;
                if (accept && isMainFrame) {
                    m_mainFrameTarget = url;
                    if (type != QWebEnginePage::NavigationTypeRedirect)
                        m_navigationType = type;
                }
            });
    connect(page, &ChromiumPage::externalLinkClicked, this,
            [this](const QUrl &url) { emit externalLinkClicked(this, url); });
    connect(page, &ChromiumPage::popupBlocked, this,
            [this](const QUrl &url) { emit popupBlocked(this, url); });
    connect(page, &QWebEnginePage::certificateError, this,
            [this](const QWebEngineCertificateError &error) { emit certificateError(this, error); });
    // A pop-up comes as a request with its address; the page that shows it must be one of
    // this profile's, so createWindow is not overridden and the request is answered here.
    connect(page, &QWebEnginePage::newWindowRequested, this, &TChromium::handleNewWindowRequest);
    connect(page, &QWebEnginePage::authenticationRequired, this,
            [this](const QUrl &url, QAuthenticator *authenticator) {
                handleAuthentication(url, authenticator, false, url.host());
            });
    connect(page, &QWebEnginePage::proxyAuthenticationRequired, this,
            [this](const QUrl &url, QAuthenticator *authenticator, const QString &proxyHost) {
                handleAuthentication(url, authenticator, true, proxyHost);
            });
    connect(page, &QWebEnginePage::renderProcessTerminated, this, &TChromium::handleRendererGone);
    connect(page, &QWebEnginePage::fullScreenRequested, this,
            [this](QWebEngineFullScreenRequest request) { emit fullScreenRequested(this, request); });
    connect(page, &QWebEnginePage::windowCloseRequested, this, [this] { emit closeRequested(this); });
}

void TChromium::tellTitle()
{
    m_toldTitle = m_newTitle;
    bool result = false;
    emit OnTitleChange(this, m_page, m_toldTitle, result);
}

void TChromium::childEvent(QChildEvent *event)
{
    // The engine draws the page in a child widget that gets the mouse; it may be replaced
    // when the page's process is.
    if (event->added() && event->child()->isWidgetType()) {
        event->child()->installEventFilter(this);
    }
    // The widget the page is drawn in keeps, by default, its scene graph (the page's last
    // frame as textures) and its render target while hidden: some 5 MiB for every tab ever
    // shown. Hidden, it lets them go; shown again, it draws the page's next frame anew.
    if (event->polished()) {
        if (auto *quick = qobject_cast<QQuickWidget *>(event->child())) {
            quick->quickWindow()->setPersistentSceneGraph(false);
            quick->quickWindow()->setPersistentGraphics(false);
        }
    }
    QWebEngineView::childEvent(event);
}

bool TChromium::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        m_userActedForDownload = true;
        // The mouse's back and forward buttons go through the history, once per click.
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        if (button != Qt::BackButton && button != Qt::ForwardButton)
            break;
        if (event->type() == QEvent::MouseButtonRelease)
            m_page->triggerAction(button == Qt::BackButton ? QWebEnginePage::Back : QWebEnginePage::Forward);
        return true;
    }
    case QEvent::KeyPress:
        if (!static_cast<QKeyEvent *>(event)->text().isEmpty()) {
            m_typedSinceLoad = true;
            emit typedInto(this);
        }
        m_userActedForDownload = true;
        break;
    case QEvent::ShortcutOverride: {
        // Escape belongs to a field of the page that has the keyboard (the engine enables
        // the input method just then), not to the window's stop command.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && widget
            && widget->testAttribute(Qt::WA_InputMethodEnabled)) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            break;
        m_wheelZoom += wheel->angleDelta().y();
        while (qAbs(m_wheelZoom) >= QWheelEvent::DefaultDeltasPerStep) {
            const int direction = m_wheelZoom > 0 ? 1 : -1;
            m_wheelZoom -= direction * QWheelEvent::DefaultDeltasPerStep;
            emit zoomStepRequested(this, direction);
        }
        return true;
    }
    default:
        break;
    }
    return QWebEngineView::eventFilter(watched, event);
}

void TChromium::Load(const QString &address)
{
    m_popups.pageOpenedByUser();
    m_userActedForDownload = true;
    followPopupBlocker();
    const QUrl url = addressToUrl(address);
    if (url.isEmpty() || !url.isValid() || url.scheme().isEmpty()) {
        // The engine starts no load for this address and says nothing about it.
        QTimer::singleShot(0, this, [this, address] {
            raiseLoadError(QUrl(address), ErrAborted, Texts::tr("読み込めないアドレスです。"));
        });
        return;
    }
    if (PageAddresses::isEngineInternal(url)) {
        // The engine's debug pages end or freeze the whole program, whoever asks.
        qWarning("TChromium: refused to load the engine's page %s",
                 qPrintable(url.toString(QUrl::FullyEncoded).left(200)));
        QTimer::singleShot(0, this, [this, url] {
            const QString text = refusedText();
            raiseLoadError(url, ErrAborted, text);
            bool result = false;
            emit OnStatusMessage(this, m_page, text, TCefHandlerStatusType::Text, result);
        });
        return;
    }
    load(url);
}

void TChromium::raiseLoadError(const QUrl &url, int errorCode, QString errorText)
{
    m_loading = false;
    bool result = false;
    emit OnLoadError(this, m_page, ChromiumFrame{url, true}, errorCode,
                     url.toString(QUrl::FullyEncoded), errorText, result);
}

void TChromium::handleRendererGone()
{
    // A renderer that dies mid-load ends that load: report it, or the commands would wait
    // for a load end that never comes.
    if (m_loading)
        raiseLoadError(m_page->url(), ErrAborted, rendererGoneText());
    // The view stays blank until it loads again (the reload command starts a new process);
    // its status says so until then.
    m_rendererGone = true;
    bool result = false;
    emit OnStatusMessage(this, m_page, rendererGoneText(), TCefHandlerStatusType::Text, result);
}

void TChromium::handleLoadingChanged(const QWebEngineLoadingInfo &info)
{
    const ChromiumFrame frame{info.url(), true};
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_loading = true;
        m_typedSinceLoad = false;
        emit OnLoadStart(this, m_page, frame);
        if (std::exchange(m_rendererGone, false)) {
            bool result = false;
            emit OnStatusMessage(this, m_page, QString(), TCefHandlerStatusType::Text, result);
        }
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus: {
        m_loading = false;
        bool result = false;
        const int status = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain
                ? info.errorCode()
                : 0;
        emit OnLoadEnd(this, m_page, frame, status, result);
        break;
    }
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        raiseLoadError(info.url(), ErrAborted, info.errorString());
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        raiseLoadError(info.url(), info.errorCode(), info.errorString());
        break;
    }
}

QString TChromium::popupAddress(const QWebEngineNewWindowRequest &popup)
{
    // Chromium names the address of window.open() without one "about:blank#blocked".
    const QUrl url = popup.requestedUrl();
    if (url.isEmpty() || url == QUrl(QStringLiteral("about:blank#blocked")))
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

void TChromium::handleNewWindowRequest(QWebEngineNewWindowRequest &request)
{
    // Qt WebEngine hands over every pop-up, also the thousand a script opens in a loop
    // without the user; Chromium would have blocked them. A request nobody opens is dropped.
    const bool allowed = m_popups.allows(request.isUserInitiated());
    followPopupBlocker();
    if (!allowed)
        return;
    QString url = popupAddress(request);
    // Local documents can read each other's content, so a local page's pop-up opens as a
    // page of its own, out of its opener's reach. The program loads that one itself: only
    // where the local page could go.
    const bool detached = m_page->url().isLocalFile();
    if (detached && !url.isEmpty() && !localPageMayOpen(QUrl(url), m_page->url()))
        return;
    request.setProperty(DetachedPopup, detached);
    bool result = false;
    emit OnBeforePopup(this, m_page, request.destination(), url, &request, result);
    // A request that nobody opened is dropped: the engine opens no window of its own.
}

void TChromium::openPopup(QWebEngineNewWindowRequest *popup, const QString &address)
{
    if (popup->property(DetachedPopup).toBool()) {
        Load(address);
    } else {
        popup->openIn(m_page);
        if (address != popupAddress(*popup))
            Load(address);
    }
    if (!popup->isUserInitiated())
        m_popups.pageOpenedUnasked();
    followPopupBlocker();
}

void TChromium::followPopupBlocker()
{
    // The engine then refuses the pop-ups it would hand over only to be dropped, before it
    // makes a window for them: a dropped request costs the page's process a window each,
    // which a loop of a thousand takes minutes to clear. The engine lets the pop-ups the
    // user asked for through whatever this says.
    m_page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows,
                                     m_popups.mayOpenUnasked());
}

void TChromium::handleAuthentication(const QUrl &url, QAuthenticator *authenticator, bool isProxy,
                                     const QString &proxyHost)
{
    QString username;
    QString password;
    bool result = false;
    emit OnAuthCredentials(this, m_page, isProxy, isProxy ? -1 : url.port(), isProxy ? proxyHost : url.host(),
                           authenticator->realm(),
                           url.scheme(), username, password, result);
    if (result) {
        authenticator->setUser(username);
        authenticator->setPassword(password);
    } else {
        // Left unanswered, Qt WebEngine would send empty credentials; a null authenticator
        // gives none.
        *authenticator = QAuthenticator();
    }
}

namespace {
QString siteOf(const QUrl &url)
{
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment
                        | QUrl::RemoveUserInfo)
            .toString(QUrl::FullyEncoded);
}
} // namespace

bool TChromium::takeDownloadPermission()
{
    if (!m_downloadsAllowedHost.isEmpty() && siteOf(m_page->url()) == m_downloadsAllowedHost)
        return true;
    return std::exchange(m_userActedForDownload, false);
}

void TChromium::allowDownloads()
{
    m_downloadsAllowedHost = siteOf(m_page->url());
}

TChromium::Hold::Hold(TChromium *view) : m_view(view)
{
    if (view)
        ++view->m_holds;
}

TChromium::Hold::~Hold()
{
    if (m_view && --m_view->m_holds == 0 && m_view->m_deleteWhenFree)
        m_view->deleteLater();
}

void TChromium::deleteWhenFree()
{
    // Its events would name a tab that is gone.
    blockSignals(true);
    m_page->blockSignals(true);
    m_deleteWhenFree = true;
    if (m_holds == 0)
        deleteLater();
}
