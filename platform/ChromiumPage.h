#pragma once

#include <QWebEnginePage>

// A page of the browser's profile that hands its engine requests to its view: navigation
// requests, and pop-ups, which Qt WebEngine presents before their address is known.
class ChromiumPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit ChromiumPage(QWebEngineProfile *profile, QObject *parent = nullptr);

    // A page made for a pop-up waits for its first navigation request, which carries the
    // pop-up's address; that request is held back and reported by popupAddressKnown.
    bool isPendingPopup() const { return m_pendingPopup; }
    // From now on every navigation request goes through as usual.
    void endPendingPopup() { m_pendingPopup = false; }

signals:
    void navigationRequested(const QUrl &url, QWebEnginePage::NavigationType type,
                             bool isMainFrame, bool &accept);
    void popupCreated(ChromiumPage *popup, QWebEnginePage::WebWindowType type);
    void popupAddressKnown(const QUrl &url);

protected:
    QWebEnginePage *createWindow(WebWindowType type) override;
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    bool m_pendingPopup = false;
};
