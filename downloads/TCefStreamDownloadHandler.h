#pragma once

#include "downloads/DownloadHistory.h"

#include <QObject>
#include <QPointer>
#include <QWebEngineDownloadRequest>

class QStatusBar;
class TProgressDlg;

// Follows one download of the engine. While bytes arrive its progress dialog follows them;
// at completion it reports in the status bar, closes the progress dialog, beeps and offers
// to open the file; when the engine cannot finish the file it closes the progress dialog,
// removes the partial file and says why. The engine itself writes the file: to
// partialFilePath(FileName) while it runs, renamed to FileName at completion, so a file
// that did not complete never carries the chosen name.
class TCefStreamDownloadHandler : public QObject
{
    Q_OBJECT
public:
    // Sends the request, which must not have been answered yet, to FileName and accepts it.
    // Size: the size announced, -1 when unknown; AParent owns the dialogs shown at the end.
    TCefStreamDownloadHandler(QWebEngineDownloadRequest *request, const QString &FileName,
                              qint64 Size, TProgressDlg *AProgressDlg, QWidget *AParent,
                              QStatusBar *statusBar, QObject *parent = nullptr);
    // A download still running is cancelled: nobody would follow it any more.
    ~TCefStreamDownloadHandler() override;

    // Qt WebEngine 6.4 announces a download again, with the same id and a new request,
    // each time it restarts it after a network failure: that request goes to the same file.
    void follow(QWebEngineDownloadRequest *request);

    // The user stops a running download: its partial file goes, a file that was at the
    // chosen place before stays as it was, and the status bar says so.
    void cancel();
    // Stops a running download without a word (the program closes); its partial file goes.
    void cancelQuietly();

    bool isRunning() const { return m_stage == Stage::Running; }
    QString fileName() const { return FFileName; }
    qint64 size() const { return FSize; }
    TProgressDlg *progressDialog() const;

signals:
    // The progress dialog is closed and about to be destroyed.
    void progressDialogReleased(QWidget *dialog);
    // Bytes came (size: the size as now known, -1 when unknown).
    void progressed(qint64 received, qint64 size);
    // How the download ended, before any dialog about it shows.
    // reason: as DownloadEntry::reason.
    void concluded(DownloadEntry::State state, int reason);
    // The download is over and whatever it showed is closed.
    void ended();

private:
    void StoreChunk();
    void handleTotalBytes();
    void handleStateChanged(QWebEngineDownloadRequest::DownloadState state);
    void handleRequestDestroyed();
    void FinishDownload();
    void fail(int reason); // the engine's interrupt reason
    void showCompletionDialog();
    void showFailure(const QString &reason);
    void stopFollowing(bool releaseRequest);
    void releaseProgressDialog();
    void end();
    void removePartialFile();

    enum class Stage { Running, Ending, Ended };

    QPointer<QWebEngineDownloadRequest> m_request;
    QString FFileName;
    qint64 FSize = -1;
    QPointer<QWidget> FComponent;
    QPointer<QStatusBar> m_statusBar;
    QPointer<TProgressDlg> ProgDlg;
    Stage m_stage = Stage::Running;
    // The engine writes beside a file that already has the partial name; that one is not ours.
    bool m_partialNameTaken = false;
    bool m_targetExisted = false;
    // The size is the one the engine's first report gives; later reports fill in the count
    // of a download without a Content-Length at its end.
    bool m_sizeSettled = false;
    qint64 m_received = 0; // bytes the engine has written so far
};
