#pragma once

#include "platform/PageDialogs.h"

#include <QWebEnginePage>

// A page of the browser's profile that asks its view about every navigation request. An
// address the engine does not load itself (mailto:, another program's scheme) is never
// handed to the desktop by the engine: a link the user clicked to one is reported, so that
// the user can be asked first; one a script went to alone is dropped.
class ChromiumPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit ChromiumPage(QWebEngineProfile *profile, QObject *parent = nullptr);

    // Whether the engine loads addresses of this scheme itself.
    static bool isEngineScheme(const QString &scheme);

signals:
    void navigationRequested(const QUrl &url, QWebEnginePage::NavigationType type,
                             bool isMainFrame, bool &accept);
    void externalLinkClicked(const QUrl &url);
    // The page's script called window.open() and got no window: the pop-up blocker kept
    // it from opening. Only web addresses are told.
    void popupBlocked(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &message,
                          const QString &defaultValue, QString *result) override;

private:
    PageDialogs m_dialogs;
};
