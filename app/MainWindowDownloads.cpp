// The main window's part of downloads: the announcement, and stopping them at close.
#include "app/MainUnit.h"

#include "downloads/DownloadManager.h"
#include "downloads/TSaveDialog.h"

void TForm1::createDownloadHandling()
{
    SaveDialog1 = new TSaveDialog(this);
    m_downloads = new DownloadManager(m_profile, SaveDialog1, this, StatusBar1, this);
    connect(m_downloads, &DownloadManager::OnGetDownloadHandler, this,
            &TForm1::Chromium1GetDownloadHandler);
    connect(m_downloads, &DownloadManager::progressDialogShown, this,
            [this](QWidget *dialog) { ProgressDlgList.append(dialog); });
    connect(m_downloads, &DownloadManager::progressDialogReleased, this,
            [this](QWidget *dialog) { ProgressDlgList.removeOne(dialog); });
}

void TForm1::Chromium1GetDownloadHandler(TChromium *, QWebEnginePage *, const QString &,
                                         const QString &fileName, qint64 contentLength,
                                         QWebEngineDownloadRequest *handler, bool &Result)
{
    Result = true; // answered, whether or not the user saves
    m_downloads->start(handler, fileName, contentLength);
}

void TForm1::cancelDownloads()
{
    // Nothing is asked at close: running downloads stop and their partial files go.
    if (m_downloads)
        m_downloads->cancelAll();
}
