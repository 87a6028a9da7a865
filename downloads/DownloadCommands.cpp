#include "downloads/DownloadCommands.h"

#include "downloads/DownloadHistory.h"
#include "downloads/DownloadManager.h"
#include "downloads/DownloadsWindow.h"
#include "downloads/TCefStreamDownloadHandler.h"
#include "downloads/TSaveDialog.h"

#include <QMessageBox>
#include <QStatusBar>
#include <QToolButton>

DownloadCommands::DownloadCommands(QWebEngineProfile *profile, QWidget *window, QStatusBar *statusBar,
                                   const QString &historyPath, const QString &toolTip)
    : QObject(window),
      m_window(window),
      SaveDialog1(new TSaveDialog(window)),
      m_manager(new DownloadManager(profile, SaveDialog1, window, statusBar, historyPath, this))
{
    setObjectName(QStringLiteral("DownloadCommands"));
    connect(m_manager, &DownloadManager::progressDialogShown, this,
            [this](QWidget *dialog) { ProgressDlgList.append(dialog); });
    connect(m_manager, &DownloadManager::progressDialogReleased, this,
            [this](QWidget *dialog) { ProgressDlgList.removeOne(dialog); });

    DownloadHistory *history = m_manager->history();
    m_startNotice = history->readAtStart();
    connect(history, &DownloadHistory::saveFailed, statusBar, [statusBar](const QString &error) {
        statusBar->showMessage(tr("ダウンロードの一覧を保存できませんでした: ") + error);
    });

    // The list's place in the window: the status bar, once there is something in it.
    m_button = new QToolButton(statusBar);
    m_button->setObjectName(QStringLiteral("DownloadsButton1"));
    m_button->setAutoRaise(true);
    m_button->setText(tr("ダウンロード"));
    m_button->setToolTip(toolTip);
    statusBar->addPermanentWidget(m_button);
    connect(m_button, &QToolButton::clicked, this, [this] { DownloadsAction1Execute(m_button); });
    const auto showButton = [this, history] { m_button->setVisible(!history->entries().isEmpty()); };
    showButton();
    connect(history, &DownloadHistory::added, m_button, showButton);
    connect(history, &DownloadHistory::removed, m_button, showButton);
}

void DownloadCommands::DownloadsAction1Execute(QObject *)
{
    if (!m_downloadsWindow) {
        m_downloadsWindow = new DownloadsWindow(m_manager->history(), m_window);
        connect(m_downloadsWindow, &DownloadsWindow::cancelRequested, m_manager,
                &DownloadManager::cancel);
    }
    m_downloadsWindow->show();
    m_downloadsWindow->raise();
    m_downloadsWindow->activateWindow();
}

bool DownloadCommands::mayStopDownloads()
{
    const qsizetype running = m_manager->running().size();
    if (running == 0)
        return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Mistpane"),
                    tr("ダウンロード中のファイルが %1 件あります。終了しますか？").arg(running),
                    QMessageBox::Yes | QMessageBox::No, m_window);
    box.setObjectName(QStringLiteral("StopDownloadsBox"));
    box.setDefaultButton(QMessageBox::No);
    // A signal meanwhile rejects the box and closes the window itself.
    return box.exec() == QMessageBox::Yes;
}

void DownloadCommands::cancelDownloads()
{
    m_manager->cancelAll();
    ProgressDlgList.clear();
}

QString DownloadCommands::saveDownloadHistory()
{
    QString error;
    if (!m_manager->history()->writeNow(&error))
        return error;
    return QString();
}
