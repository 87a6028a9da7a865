#include "platform/ChromiumPage.h"

ChromiumPage::ChromiumPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
}

QWebEnginePage *ChromiumPage::createWindow(WebWindowType type)
{
    // The engine opens the pop-up in the page returned here and keeps window.opener
    // pointing at this page; the page must come from the same profile.
    auto *popup = new ChromiumPage(profile());
    popup->m_pendingPopup = true;
    emit popupCreated(popup, type);
    return popup;
}

bool ChromiumPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (m_pendingPopup && isMainFrame) {
        // The pop-up's own navigation: its address is known now. The view that takes the
        // pop-up loads the address itself, so this first request does not go ahead.
        m_pendingPopup = false;
        emit popupAddressKnown(url);
        return false;
    }
    bool accept = true;
    emit navigationRequested(url, type, isMainFrame, accept);
    return accept;
}
