#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QStatusBar;
class QToolButton;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;
class QWidget;
class TCefStreamDownloadHandler;
class DownloadHistory;
class TChromium;
class TProgressDlg;
class TSaveDialog;

// The downloads of the run. The one receiver of the profile's download requests, for every
// view (the system's OnGetDownloadHandler event): it asks where to save (start) while the
// view whose page started the download is held, so that a page closing itself meanwhile
// cannot take the view from under the engine's call. A request nobody answered is
// cancelled, never left pending. It owns the handler of each running download, which owns
// its progress dialog and its completion dialog, and the list of downloads (history),
// which each download joins as it starts and follows until it ends.
class DownloadManager : public QObject
{
    Q_OBJECT
public:
    // window: over which the dialogs show; statusBar: where completion is told.
    // historyPath: the file the list of downloads is kept in (empty: memory only).
    DownloadManager(QWebEngineProfile *profile, TSaveDialog *saveDialog, QWidget *window,
                    QStatusBar *statusBar, const QString &historyPath, QObject *parent);

    // Asks where to save the announced download (or, when the preferences say not to ask,
    // takes a free name in the chosen folder) and follows it there; a request the user does
    // not save is cancelled. Answers the request before it returns.
    void start(QWebEngineDownloadRequest *request, const QString &fileName, qint64 contentLength);

    // Where downloads go: the folder (empty: the user's download folder) and whether the
    // save dialog asks for each; without asking, a download takes a free name there.
    void setSaveChoice(const QString &folder, bool askWhere);

    QList<TCefStreamDownloadHandler *> running() const;
    DownloadHistory *history() const { return m_history; }

    // Cancels the running download of the list's entry, as its dialog's button does.
    void cancel(quint64 entryId);
    // Cancels every running download without a question; their partial files go.
    void cancelAll();

    // The download a view's page (Sender; none when the page has no view) started: asked
    // about and followed; Result true once the request is answered.
    void Chromium1GetDownloadHandler(TChromium *Sender, QWebEnginePage *browser,
                                     const QString &mimeType, const QString &fileName,
                                     qint64 contentLength, QWebEngineDownloadRequest *handler,
                                     bool &Result);

signals:
    // A download's progress dialog came, and went (it is about to be destroyed).
    void progressDialogShown(QWidget *dialog);
    void progressDialogReleased(QWidget *dialog);

private:
    void handleRequest(QWebEngineDownloadRequest *request);
    // A download the page started without the user: the status bar offers to allow them.
    void showBlocked(TChromium *view);
    void follow(QWebEngineDownloadRequest *request, const QString &FileName, qint64 Size,
                TProgressDlg *progressDialog);

    TSaveDialog *m_saveDialog;
    QString m_folder;
    bool m_askWhere = true;
    QWidget *m_window;
    QPointer<QStatusBar> m_statusBar;
    DownloadHistory *m_history;
    QPointer<QToolButton> m_blockedNotice;
    QPointer<TChromium> m_blockedView;
    QHash<quint32, QPointer<TCefStreamDownloadHandler>> m_handlers;
    QHash<quint64, QPointer<TCefStreamDownloadHandler>> m_handlerOfEntry;
};
