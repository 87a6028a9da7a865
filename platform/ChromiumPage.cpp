#include "platform/ChromiumPage.h"

ChromiumPage::ChromiumPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
}

bool ChromiumPage::isEngineScheme(const QString &scheme)
{
    static const QStringList schemes{
            QStringLiteral("http"),  QStringLiteral("https"),       QStringLiteral("file"),
            QStringLiteral("data"),  QStringLiteral("about"),       QStringLiteral("blob"),
            QStringLiteral("ws"),    QStringLiteral("wss"),         QStringLiteral("filesystem"),
            QStringLiteral("qrc"),   QStringLiteral("view-source"), QStringLiteral("javascript"),
            QStringLiteral("chrome"), QStringLiteral("devtools")};
    return schemes.contains(scheme.toLower());
}

bool ChromiumPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // The engine asks here before it hands such an address to the desktop (xdg-open): a
    // refusal keeps it from doing so.
    if (!isEngineScheme(url.scheme())) {
        if (type == NavigationTypeLinkClicked)
            emit externalLinkClicked(url);
        return false;
    }
    bool accept = true;
    emit navigationRequested(url, type, isMainFrame, accept);
    return accept;
}
