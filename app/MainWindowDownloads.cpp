// The main window's part of downloads: the announcement, and stopping them at close.
#include "app/MainUnit.h"

#include "downloads/DownloadMessages.h"
#include "downloads/DownloadRouter.h"
#include "downloads/DownloadRules.h"
#include "downloads/TCefStreamDownloadHandler.h"
#include "downloads/TProgressDlg.h"
#include "downloads/TSaveDialog.h"

#include <QWebEngineDownloadRequest>

void TForm1::createDownloadHandling()
{
    SaveDialog1 = new TSaveDialog(this);
    m_downloadRouter = new DownloadRouter(m_profile, this);
    connect(m_downloadRouter, &DownloadRouter::OnGetDownloadHandler, this,
            &TForm1::Chromium1GetDownloadHandler);
}

void TForm1::Chromium1GetDownloadHandler(TChromium *, QWebEnginePage *, const QString &,
                                         const QString &fileName, qint64 contentLength,
                                         QWebEngineDownloadRequest *handler, bool &Result)
{
    Result = true; // answered, whether or not the user saves
    SaveDialog1->setFileName(proposedSavePath(fileName, saveFolder(SaveDialog1->lastFolder())));
    if (!SaveDialog1->Execute()) {
        handler->cancel();
        return;
    }
    const QString path = SaveDialog1->fileName();
    if (const QString problem = saveTargetProblem(path); !problem.isEmpty()) {
        handler->cancel();
        showDownloadFailure(this, path, problem);
        return;
    }
    TProgressDlg *dialog = TProgressDlg::showForDownload(this, fileName, contentLength);
    ProgressDlgList.append(dialog);
    TCefStreamDownloadHandler *download = m_downloadRouter->follow(handler, path, contentLength,
                                                                   dialog, this, StatusBar1);
    connect(download, &TCefStreamDownloadHandler::progressDialogReleased, this,
            [this](QWidget *released) { ProgressDlgList.removeOne(released); });
}

void TForm1::cancelDownloads()
{
    // Nothing is asked at close: running downloads stop and their partial files go.
    if (m_downloadRouter)
        m_downloadRouter->cancelAll();
}
