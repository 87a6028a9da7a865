#pragma once

#include <QWebEnginePage>

// A page of the browser's profile that asks its view about every navigation request.
class ChromiumPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit ChromiumPage(QWebEngineProfile *profile, QObject *parent = nullptr);

signals:
    void navigationRequested(const QUrl &url, QWebEnginePage::NavigationType type,
                             bool isMainFrame, bool &accept);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
};
