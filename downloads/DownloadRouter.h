#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QStatusBar;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;
class TCefStreamDownloadHandler;
class TChromium;
class TProgressDlg;

// The one receiver of the profile's download requests. Each request reaches the view whose
// page started it as that view's OnGetDownloadHandler event; one whose page has no view
// (gone, or never shown) comes as this object's OnGetDownloadHandler with no sender. A
// request nobody answered is cancelled, never left pending. It also holds the handlers of
// the running downloads.
class DownloadRouter : public QObject
{
    Q_OBJECT
public:
    DownloadRouter(QWebEngineProfile *profile, QObject *parent);

    // Accepts the request for FileName and follows it until it ends (see
    // TCefStreamDownloadHandler); the handler is this object's.
    TCefStreamDownloadHandler *follow(QWebEngineDownloadRequest *request, const QString &FileName,
                                      qint64 Size, TProgressDlg *progressDialog, QWidget *owner,
                                      QStatusBar *statusBar);

    QList<TCefStreamDownloadHandler *> running() const;

    // Cancels every running download without a question; their partial files go.
    void cancelAll();

signals:
    void OnGetDownloadHandler(TChromium *sender, QWebEnginePage *browser, const QString &mimeType,
                              const QString &fileName, qint64 contentLength,
                              QWebEngineDownloadRequest *handler, bool &Result);

private:
    void handleRequest(QWebEngineDownloadRequest *request);

    QHash<quint32, QPointer<TCefStreamDownloadHandler>> m_handlers;
};
