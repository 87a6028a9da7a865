#include "downloads/TCefStreamDownloadHandler.h"

#include "downloads/DownloadMessages.h"
#include "downloads/DownloadRules.h"
#include "downloads/TOKHelpBottomDlg.h"
#include "downloads/TProgressDlg.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

TCefStreamDownloadHandler::TCefStreamDownloadHandler(QWebEngineDownloadRequest *request,
                                                     const QString &FileName, qint64 Size,
                                                     TProgressDlg *AProgressDlg, QWidget *AParent,
                                                     QStatusBar *statusBar, QObject *parent)
    : QObject(parent),
      FFileName(FileName),
      FSize(Size),
      FComponent(AParent),
      m_statusBar(statusBar),
      ProgDlg(AProgressDlg)
{
    setObjectName(QStringLiteral("TCefStreamDownloadHandler"));
    if (ProgDlg)
        connect(ProgDlg, &TProgressDlg::cancelRequested, this, &TCefStreamDownloadHandler::cancel);
    m_partialNameTaken = QFileInfo::exists(partialFilePath(FFileName));
    m_targetExisted = QFileInfo::exists(FFileName);
    m_sizeSettled = Size >= 0;
    follow(request);
}

TCefStreamDownloadHandler::~TCefStreamDownloadHandler()
{
    // Signals would reach an owner that is itself being destroyed.
    blockSignals(true);
    cancelQuietly();
}

TProgressDlg *TCefStreamDownloadHandler::progressDialog() const
{
    return ProgDlg;
}

void TCefStreamDownloadHandler::follow(QWebEngineDownloadRequest *request)
{
    if (m_request && m_request != request)
        stopFollowing(false); // the engine no longer reports on the old request
    m_request = request;
    if (request->state() == QWebEngineDownloadRequest::DownloadRequested) {
        const QFileInfo target(FFileName);
        request->setDownloadDirectory(target.absolutePath());
        request->setDownloadFileName(target.fileName());
        request->accept();
    }
    connect(request, &QWebEngineDownloadRequest::receivedBytesChanged, this,
            &TCefStreamDownloadHandler::StoreChunk);
    connect(request, &QWebEngineDownloadRequest::totalBytesChanged, this,
            &TCefStreamDownloadHandler::handleTotalBytes);
    connect(request, &QWebEngineDownloadRequest::stateChanged, this,
            &TCefStreamDownloadHandler::handleStateChanged);
    connect(request, &QObject::destroyed, this,
            &TCefStreamDownloadHandler::handleRequestDestroyed);
    handleTotalBytes();
}

void TCefStreamDownloadHandler::StoreChunk()
{
    // The engine has written the bytes; the dialog follows its count.
    if (!m_request)
        return;
    m_received = m_request->receivedBytes();
    emit progressed(m_received, FSize);
    if (!ProgDlg)
        return;
    const qint64 written = m_request->receivedBytes();
    ProgDlg->ProgressBar1->setValue(progressPosition(written));
    ProgDlg->StatusLabel1->setText(progressText(written));
}

void TCefStreamDownloadHandler::handleTotalBytes()
{
    // Qt WebEngine 6.4 announces every download with an unknown size (-1); its first report
    // brings the Content-Length, or 0 without one. That is the size announced.
    if (m_sizeSettled || !m_request || m_request->totalBytes() < 0)
        return;
    m_sizeSettled = true;
    if (m_request->totalBytes() == 0)
        return;
    FSize = m_request->totalBytes();
    if (ProgDlg)
        ProgDlg->ProgressBar1->setMaximum(progressBarMaximum(FSize));
}

void TCefStreamDownloadHandler::handleStateChanged(QWebEngineDownloadRequest::DownloadState state)
{
    switch (state) {
    case QWebEngineDownloadRequest::DownloadCompleted:
        FinishDownload();
        break;
    case QWebEngineDownloadRequest::DownloadInterrupted:
    case QWebEngineDownloadRequest::DownloadCancelled: {
        // Only the engine cancels while we follow (it could not prepare the folder, say).
        const int reason = m_request ? m_request->interruptReason() : 0;
        fail(reason ? reason : int(QWebEngineDownloadRequest::UserCanceled));
        break;
    }
    case QWebEngineDownloadRequest::DownloadRequested:
    case QWebEngineDownloadRequest::DownloadInProgress:
        break;
    }
}

void TCefStreamDownloadHandler::handleRequestDestroyed()
{
    if (m_stage != Stage::Running)
        return;
    qWarning("TCefStreamDownloadHandler: the engine dropped the download of %s",
             qPrintable(FFileName));
    m_stage = Stage::Ending;
    removePartialFile();
    emit concluded(DownloadEntry::State::Failed, DownloadEntry::Dropped);
    releaseProgressDialog();
    end();
}

void TCefStreamDownloadHandler::FinishDownload()
{
    if (m_stage != Stage::Running)
        return;
    m_stage = Stage::Ending;
    if (m_request)
        m_received = m_request->receivedBytes();
    stopFollowing(true);
    emit concluded(DownloadEntry::State::Done, 0);
    if (m_statusBar)
        m_statusBar->showMessage(tr("ダウンロード完了"));
    releaseProgressDialog();
    QApplication::beep();
    // The modal dialog runs from the event loop, not inside the engine's report.
    QTimer::singleShot(0, this, &TCefStreamDownloadHandler::showCompletionDialog);
}

void TCefStreamDownloadHandler::fail(int reason)
{
    if (m_stage != Stage::Running)
        return;
    m_stage = Stage::Ending;
    // Releasing the request lets the engine drop what it kept for a resumption.
    stopFollowing(true);
    removePartialFile();
    // When the engine fails to rename its partial file at the end it may leave an empty
    // file of the chosen name; one that was not there before is not the user's.
    if (!m_targetExisted && QFileInfo(FFileName).isFile() && !QFile::remove(FFileName))
        qWarning("TCefStreamDownloadHandler: could not remove %s", qPrintable(FFileName));
    emit concluded(DownloadEntry::State::Failed, reason);
    releaseProgressDialog();
    QTimer::singleShot(0, this, [this, text = interruptReasonText(reason)] { showFailure(text); });
}

void TCefStreamDownloadHandler::cancel()
{
    if (m_stage != Stage::Running)
        return;
    cancelQuietly();
    if (m_statusBar)
        m_statusBar->showMessage(tr("ダウンロードを中止しました"));
}

void TCefStreamDownloadHandler::cancelQuietly()
{
    if (m_stage == Stage::Ending) {
        end(); // a dialog still to come is not shown
        return;
    }
    if (m_stage != Stage::Running)
        return;
    m_stage = Stage::Ended;
    QPointer<QWebEngineDownloadRequest> request = m_request;
    stopFollowing(false);
    if (request) {
        // The engine deletes its partial file when it cancels; it does so on its own
        // thread, so the file is removed here as well.
        request->cancel();
        request->deleteLater();
    }
    removePartialFile();
    emit concluded(DownloadEntry::State::Cancelled, 0);
    releaseProgressDialog();
    emit ended();
}

void TCefStreamDownloadHandler::showCompletionDialog()
{
    if (m_stage != Stage::Ending || !FComponent) {
        end();
        return;
    }
    QPointer<TCefStreamDownloadHandler> self(this);
    QPointer<TOKHelpBottomDlg> dialog = new TOKHelpBottomDlg(FComponent);
    dialog->FileNameLabel1->setText(QFileInfo(FFileName).fileName());
    // The size announced; without one (no Content-Length), what came.
    dialog->SizeLabel1->setText(completedSizeText(FSize > 0 ? FSize : m_received));
    // Each one open at the same time a step further down and right, so none hides another.
    static int openDialogs = 0;
    dialog->setCascadeStep(openDialogs++);
    const bool open = dialog->exec() == QDialog::Accepted;
    --openDialogs;
    delete dialog.data();
    if (!self)
        return;
    if (open && m_stage == Stage::Ending)
        openDownloadedFile(FComponent, FFileName);
    end();
}

void TCefStreamDownloadHandler::showFailure(const QString &reason)
{
    if (m_stage != Stage::Ending) {
        end();
        return;
    }
    QPointer<TCefStreamDownloadHandler> self(this);
    showDownloadFailure(FComponent, FFileName, reason);
    if (self)
        end();
}

void TCefStreamDownloadHandler::stopFollowing(bool releaseRequest)
{
    if (!m_request)
        return;
    disconnect(m_request, nullptr, this, nullptr);
    if (releaseRequest)
        m_request->deleteLater();
    m_request = nullptr;
}

void TCefStreamDownloadHandler::removePartialFile()
{
    // The engine removes its partial file too when the request goes, but on its own thread
    // and not when the program ends first.
    const QString partial = partialFilePath(FFileName);
    if (m_partialNameTaken || !QFileInfo(partial).isFile())
        return;
    if (!QFile::remove(partial))
        qWarning("TCefStreamDownloadHandler: could not remove %s", qPrintable(partial));
}

void TCefStreamDownloadHandler::releaseProgressDialog()
{
    if (!ProgDlg)
        return;
    TProgressDlg *dialog = ProgDlg;
    ProgDlg = nullptr;
    dialog->hide();
    emit progressDialogReleased(dialog);
    delete dialog;
}

void TCefStreamDownloadHandler::end()
{
    if (m_stage == Stage::Ended)
        return;
    m_stage = Stage::Ended;
    emit ended();
}
