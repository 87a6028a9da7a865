#include "platform/ChromiumPage.h"

ChromiumPage::ChromiumPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
}

bool ChromiumPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    bool accept = true;
    emit navigationRequested(url, type, isMainFrame, accept);
    return accept;
}
