// The main window's part of downloads: the announcement, the list, and stopping them at
// close.
#include "app/MainUnit.h"

#include "app/KeyTable.h"
#include "downloads/DownloadHistory.h"
#include "downloads/DownloadManager.h"
#include "downloads/DownloadsWindow.h"
#include "downloads/TSaveDialog.h"

#include <QMessageBox>
#include <QStatusBar>
#include <QToolButton>

// Sets up the manager, the history and the status bar button. The order matters: the manager takes
// SaveDialog1, and the button's first state depends on the history already read.
void TForm1::createDownloadHandling()
{
    SaveDialog1 = new TSaveDialog(this);
    m_downloads = new DownloadManager(m_profile, SaveDialog1, this, StatusBar1,
                                      DownloadHistory::defaultPath(), this);
    // Result travels by reference, so the emitter sees the answer only with a direct connection,
    // where the handler finishes before the signal returns.
    connect(m_downloads, &DownloadManager::OnGetDownloadHandler, this,
            &TForm1::Chromium1GetDownloadHandler);
    // This connection and the next keep ProgressDlgList equal to the dialogs in use; a dialog that
    // was not taken out on release would stay there as a stale pointer.
    connect(m_downloads, &DownloadManager::progressDialogShown, this,
            [this](QWidget *dialog) { ProgressDlgList.append(dialog); });
    connect(m_downloads, &DownloadManager::progressDialogReleased, this,
            [this](QWidget *dialog) { ProgressDlgList.removeOne(dialog); });

    DownloadHistory *history = m_downloads->history();
    // Read before saveFailed is connected and before the button exists; a problem found while
    // reading comes back as the notice instead.
    const QString notice = history->readAtStart();
    if (!notice.isEmpty())
        showNotice(tr("ダウンロード"), notice);
    connect(history, &DownloadHistory::saveFailed, this, [this](const QString &error) {
        StatusBar1->showMessage(tr("ダウンロードの一覧を保存できませんでした: ") + error);
    });

    // The list's place in the window: the status bar, once there is something in it.
    m_downloadsButton = new QToolButton(StatusBar1);
    m_downloadsButton->setObjectName(QStringLiteral("DownloadsButton1"));
    m_downloadsButton->setAutoRaise(true);
    m_downloadsButton->setText(tr("ダウンロード"));
    m_downloadsButton->setToolTip(toolTipWithKeys(tr("ダウンロード一覧"), "DownloadsAction1"));
    StatusBar1->addPermanentWidget(m_downloadsButton);
    connect(m_downloadsButton, &QToolButton::clicked, this,
            [this] { DownloadsAction1Execute(m_downloadsButton); });
    const auto showButton = [this, history] {
        m_downloadsButton->setVisible(!history->entries().isEmpty());
    };
    // Called once by hand, because added and removed are connected only afterwards and report
    // nothing about entries read at the start.
    showButton();
    connect(history, &DownloadHistory::added, m_downloadsButton, showButton);
    connect(history, &DownloadHistory::removed, m_downloadsButton, showButton);
}

// Passes the request on to the manager with its suggested name and size; the view, page and
// address are not used.
void TForm1::Chromium1GetDownloadHandler(TChromium *, QWebEnginePage *, const QString &,
                                         const QString &fileName, qint64 contentLength,
                                         QWebEngineDownloadRequest *handler, bool &Result)
{
    Result = true; // answered, whether or not the user saves
    m_downloads->start(handler, fileName, contentLength);
}

void TForm1::DownloadsAction1Execute(QObject *)
{
    // Made on first use and then kept, so cancelRequested is connected just once and later calls
    // only bring the same window forward.
    if (!m_downloadsWindow) {
        m_downloadsWindow = new DownloadsWindow(m_downloads->history(), this);
        connect(m_downloadsWindow, &DownloadsWindow::cancelRequested, m_downloads,
                &DownloadManager::cancel);
    }
    m_downloadsWindow->show();
    m_downloadsWindow->raise();
    m_downloadsWindow->activateWindow();
}

// Only asks; cancelDownloads does the stopping. With no manager or nothing running it agrees
// without a box, and any answer but Yes keeps the window open.
bool TForm1::mayStopDownloads()
{
    const qsizetype running = m_downloads ? m_downloads->running().size() : 0;
    if (running == 0)
        return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Mistpane"),
                    tr("ダウンロード中のファイルが %1 件あります。終了しますか？").arg(running),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("StopDownloadsBox"));
    // Pressing Enter at once therefore keeps the downloads.
    box.setDefaultButton(QMessageBox::No);
    // A signal meanwhile rejects the box and closes the window itself.
    return box.exec() == QMessageBox::Yes && !m_closed;
}

void TForm1::cancelDownloads()
{
    // Running downloads stop and their partial files go.
    if (m_downloads)
        m_downloads->cancelAll();
}

// Gives the error text of a failed write, and an empty string when the write succeeds or there is
// no manager.
QString TForm1::saveDownloadHistory()
{
    QString error;
    if (m_downloads && !m_downloads->history()->writeNow(&error))
        return error;
    return QString();
}
