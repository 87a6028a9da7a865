#include "platform/ChromiumPage.h"

#include "platform/PageAddresses.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

// The engine blocks a pop-up nobody asked for inside the page and tells nobody: a script of
// ours, run before the page's own, notes each window.open() that got no window on the
// console with this mark.
const QString PopupBlockedMark = QStringLiteral("\u2063mistpane-popup-blocked ");

QWebEngineScript popupNoticeScript()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("mistpane-popup-notice"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(QStringLiteral(
            "(() => { const open = window.open; const log = console.info;"
            "  window.open = function (url, ...rest) {"
            "    const opened = open.call(this, url, ...rest);"
            "    if (opened === null && url) {"
            "      try { log.call(console, '%1' + new URL(url, location.href).href); } catch (e) {}"
            "    }"
            "    return opened; }; })();").arg(PopupBlockedMark));
    return script;
}

} // namespace

ChromiumPage::ChromiumPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    static const QWebEngineScript notice = popupNoticeScript();
    scripts().insert(notice);
    // A page silenced by the user may ask again once it is left for another document.
    connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
            m_dialogs.pageLeft();
    });
}

void ChromiumPage::javaScriptAlert(const QUrl &securityOrigin, const QString &message)
{
    m_dialogs.ask(QWebEngineView::forPage(this), PageDialogs::Kind::Alert, securityOrigin, message);
}

bool ChromiumPage::javaScriptConfirm(const QUrl &securityOrigin, const QString &message)
{
    return m_dialogs.ask(QWebEngineView::forPage(this), PageDialogs::Kind::Confirm, securityOrigin,
                         message);
}

bool ChromiumPage::javaScriptPrompt(const QUrl &securityOrigin, const QString &message,
                                    const QString &defaultValue, QString *result)
{
    return m_dialogs.ask(QWebEngineView::forPage(this), PageDialogs::Kind::Prompt, securityOrigin,
                         message, defaultValue, result);
}

void ChromiumPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                            const QString &message, int lineNumber,
                                            const QString &sourceID)
{
    if (level == InfoMessageLevel && message.startsWith(PopupBlockedMark)) {
        const QUrl url(message.mid(PopupBlockedMark.size()), QUrl::StrictMode);
        if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
            emit popupBlocked(url);
        return;
    }
    QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceID);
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
    // The engine's debug pages, also through a history kept from an earlier run.
    if (PageAddresses::isEngineInternal(url))
        return false;
    bool accept = true;
    emit navigationRequested(url, type, isMainFrame, accept);
    return accept;
}
