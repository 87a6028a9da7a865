// The engine's events of every tab's view. Each acts on the tab of the view that reports
// it: that tab's record, caption and command state; what the window shows follows the
// selected tab's.
#include "browsing/BrowserTabs.h"

#include "browsing/AddressRules.h"
#include "browsing/CertificateErrorPage.h"
#include "platform/ProgramClosing.h"
#include "platform/TChromium.h"

#include <QAuthenticator>
#include <QPointer>
#include <QTabBar>
#include <QWebEngineHistory>

void BrowserTabs::connectView(BrowserTab *tab, TChromium *view)
{
    // The tab is the context: its connections go with it, and nobody else's are touched.
    connect(view, &TChromium::OnLoadStart, tab, [this, tab] { Chromium1LoadStart(tab); });
    connect(view, &TChromium::OnLoadEnd, tab,
            [this, tab](TChromium *, QWebEnginePage *, const ChromiumFrame &frame) {
                Chromium1LoadEnd(tab, frame);
            });
    connect(view, &TChromium::OnLoadError, tab,
            [this, tab](TChromium *, QWebEnginePage *, const ChromiumFrame &frame, int errorCode) {
                Chromium1LoadError(tab, frame, errorCode);
            });
    connect(view, &TChromium::OnAddressChange, tab,
            [this, tab](TChromium *, QWebEnginePage *, const ChromiumFrame &, const QString &url) {
                Chromium1AddressChange(tab, url);
            });
    connect(view, &TChromium::OnTitleChange, tab,
            [this, tab](TChromium *, QWebEnginePage *, const QString &title) {
                Chromium1TitleChange(tab, title);
            });
    connect(view, &TChromium::OnStatusMessage, tab,
            [this, tab](TChromium *, QWebEnginePage *, const QString &value) {
                Chromium1StatusMessage(tab, value);
            });
    connect(view, &TChromium::OnBeforePopup, tab,
            [this, tab](TChromium *, QWebEnginePage *, QWebEngineNewWindowRequest::DestinationType,
                        QString &url, QWebEngineNewWindowRequest *client, bool &result) {
                Chromium1BeforePopup(tab, url, client, result);
            });
    connect(view, &TChromium::OnAuthCredentials, tab,
            [this, tab](TChromium *, QWebEnginePage *, bool isProxy, int port, const QString &host,
                        const QString &realm, const QString &scheme, QString &username, QString &password,
                        bool &result) {
                Chromium1AuthCredentials(tab, {isProxy, host, port, realm, scheme}, username, password, result);
            });
    connect(view, &TChromium::certificateError, tab,
            [this, tab](TChromium *, const QWebEngineCertificateError &error) {
                Chromium1CertificateError(tab, error);
            });
    connect(view, &TChromium::fullScreenRequested, tab,
            [this, tab](TChromium *, QWebEngineFullScreenRequest request) {
                pageFullScreenRequested(tab, std::move(request));
            });
    connect(view, &TChromium::zoomStepRequested, tab,
            [this, tab](TChromium *, int direction) { zoomStep(tab->position(), direction); });
    connect(view, &TChromium::popupBlocked, tab, [this, tab](TChromium *, const QUrl &url) {
        if (isSelected(tab))
            emit popupBlocked(tab->position(), url);
    });
    // Queued: the question is not asked from within the engine's call, and window.close()
    // closes once the page's call is over.
    connect(view, &TChromium::externalLinkClicked, tab,
            [this](TChromium *, const QUrl &url) { emit externalLinkClicked(url); },
            Qt::QueuedConnection);
    connect(view, &TChromium::closeRequested, tab, [this, tab] { closeRequested(tab); },
            Qt::QueuedConnection);
    connect(view, &TChromium::typedInto, this, &BrowserTabs::typedInto);
}

void BrowserTabs::Chromium1LoadStart(BrowserTab *tab)
{
    TabCommandState state = tab->state();
    state.cancel = true;
    state.browse = false;
    state.reload = true;
    setState(tab, state);
    tab->resetSignInTries();
    emit loadStarted(tab->position());
}

namespace {

// What the history keeps of an address: never a password.
QString kept(const QUrl &url)
{
    return withoutPassword(url.toString(QUrl::FullyEncoded));
}

bool isUsersPage(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") || url.isLocalFile();
}

} // namespace

void BrowserTabs::Chromium1LoadEnd(BrowserTab *tab, const ChromiumFrame &frame)
{
    // A refused certificate holds its load until the user goes on, and a load it ends
    // ends in an error: only pages the user really saw come here.
    if (TChromium *view = tab->view(); view && isUsersPage(view->url())) {
        // The engine names a page without a title by its address: that is no title.
        const QString title = view->title() == view->url().toString() ? QString() : view->title();
        emit pageVisited(kept(view->url()), title, view->navigationType(), tab->takeBookmarkNavigation());
    }
    TabCommandState state = tab->state();
    state.addressBar = true;
    state.cancel = false;
    state.browse = true;
    state.reload = true;
    setState(tab, state);
    correctKeptScroll(tab);
    followSiteZoom(tab);
    if (!isSelected(tab))
        return;
    tellHistory(tab);
    emit selectedAddress(withoutPassword(frame.Url()));
    tellInsecure();
}

void BrowserTabs::Chromium1LoadError(BrowserTab *tab, const ChromiumFrame &frame, int errorCode)
{
    // Handled as a load end; the error text and the error page stay the engine's. A load
    // that ended before it replaced the page (stopped, turned into a download, refused)
    // leaves that page shown, and the bar keeps its address.
    TabCommandState state = tab->state();
    state.addressBar = true;
    state.cancel = false;
    state.browse = true;
    state.reload = true;
    setState(tab, state);
    tab->finishComingBack(); // no position came back to correct
    if (!isSelected(tab))
        return;
    tellHistory(tab);
    emit selectedAddress(errorCode == TChromium::ErrAborted
                                 ? tab->view()->Browser()->url().toString(QUrl::FullyEncoded)
                                 : withoutPassword(frame.Url()));
    tellInsecure();
}

void BrowserTabs::Chromium1AddressChange(BrowserTab *tab, const QString &address)
{
    // A password typed into the address is used once, and kept nowhere: not in the bar,
    // the session or the closed tabs.
    const QString url = withoutPassword(address);
    tab->record().URL = url;
    setToolTip(tab);
    followSiteZoom(tab);
    emit changed();
    if (!isSelected(tab))
        return;
    tellHistory(tab);
    emit selectedAddress(url);
    tellInsecure();
}

void BrowserTabs::Chromium1TitleChange(BrowserTab *tab, const QString &title)
{
    tab->record().Title = title;
    if (TChromium *view = tab->view(); view && isUsersPage(view->url()) && title != view->url().toString())
        emit pageTitled(kept(view->url()), title);
    setCaption(tab->position(), ShortenTitle(200, title));
    setToolTip(tab);
    emit changed();
    if (isSelected(tab)) {
        tellHistory(tab);
        emit selectedTitle(title);
    }
}

void BrowserTabs::Chromium1StatusMessage(BrowserTab *tab, const QString &value)
{
    tab->record().Status = value;
    if (!isSelected(tab))
        return;
    tellHistory(tab);
    emit selectedStatus(value);
}

void BrowserTabs::Chromium1BeforePopup(BrowserTab *tab, QString &url, QWebEngineNewWindowRequest *client,
                                       bool &Result)
{
    // Qt WebEngine asks for every pop-up (window.open, target="_blank", the context menu's
    // "open in new window") with the address it wants; window.open() without one comes
    // with none. The new tab opens the request itself, so the pop-up keeps window.opener.
    const BrowserTab *shown = selected();
    const PopupTarget target = popupTarget(url, shown ? shown->record().Status : QString(),
                                           m_addressBarText ? m_addressBarText() : QString());
    if (target.open)
        openRightOf(current(), target.address, client, tab->view());
    Result = true; // the engine opens no window of its own
}

void BrowserTabs::Chromium1AuthCredentials(BrowserTab *tab, const SignInRequest &request, QString &username,
                                           QString &password, bool &Result)
{
    // Unanswered (no one to ask, the program closing, the tries of this load used), no
    // credentials go: the page shows what the server sends without them.
    Result = false;
    if (!m_askSignIn || ProgramClosing::isClosing() || !tab->takeSignInTry())
        return;
    // The question's loop runs inside the engine's call: the view stays until it is over,
    // whatever the page does meanwhile.
    const TChromium::Hold hold(tab->view());
    Result = m_askSignIn(request, username, password);
}

void BrowserTabs::Chromium1CertificateError(BrowserTab *tab, QWebEngineCertificateError error)
{
    const QUrl url = error.url();
    const QByteArray fingerprint = CertificateExceptions::fingerprintOf(error);
    if (error.isOverridable() && m_certificateExceptions.allows(url, fingerprint)) {
        error.acceptCertificate();
        return;
    }
    // A part of the page (a picture, a script) from such a site is left out; the page
    // itself stays as it is.
    if (url != tab->view()->mainFrameTarget()) {
        error.rejectCertificate();
        return;
    }
    // This page covers the view; the load waits for the user's answer where the engine
    // allows a way on, and fails at once where it does not.
    CertificateErrorPage *page = CertificateErrorPage::showOver(tab->view(), certificateProblemOf(error));
    tab->setCertificatePage(page);
    if (error.isOverridable())
        page->holdDecision(error);
    else
        error.rejectCertificate();
    connect(page, &CertificateErrorPage::proceedRequested, this,
            [this, url, fingerprint] { m_certificateExceptions.allow(url, fingerprint); });
    connect(page, &QObject::destroyed, this, &BrowserTabs::tellInsecure, Qt::QueuedConnection);
    tellInsecure();
}

void BrowserTabs::tellInsecure()
{
    const BrowserTab *shown = selected();
    const TChromium *view = shown ? shown->view() : nullptr;
    const QUrl url = view ? view->url() : QUrl();
    emit selectedInsecure(shown && (shown->certificatePage()
                                    || (url.scheme() == QLatin1String("https")
                                        && m_certificateExceptions.hasAny(url))));
}

void BrowserTabs::pageFullScreenRequested(BrowserTab *tab, QWebEngineFullScreenRequest request)
{
    if (request.toggleOn() && !isSelected(tab)) {
        request.reject();
        return;
    }
    request.accept();
    if (request.toggleOn() == tab->fillsScreen())
        return;
    tab->setFillsScreen(request.toggleOn());
    emit pageFullScreenChanged(request.toggleOn());
}

void BrowserTabs::closeRequested(BrowserTab *tab)
{
    // window.close() of a pop-up closes its tab; a tab the user opened stays.
    if (tab->openedByPage())
        close(tab->position());
}
