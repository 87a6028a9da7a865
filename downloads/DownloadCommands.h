#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class DownloadManager;
class DownloadsWindow;
class QStatusBar;
class QToolButton;
class QWebEngineProfile;
class QWidget;
class TSaveDialog;

// The window's side of downloads: the download manager with its save dialog (SaveDialog1)
// and the open progress dialogs (ProgressDlgList), the list of downloads behind the status
// bar's "ダウンロード" button and Ctrl+J, and stopping what runs when the window closes.
class DownloadCommands : public QObject
{
    Q_OBJECT
public:
    // toolTip: the button's, with its keys.
    DownloadCommands(QWebEngineProfile *profile, QWidget *window, QStatusBar *statusBar,
                     const QString &historyPath, const QString &toolTip);

    DownloadManager *manager() const { return m_manager; }
    TSaveDialog *saveDialog() const { return SaveDialog1; }
    const QList<QWidget *> &progressDialogs() const { return ProgressDlgList; }
    // What reading the list at the start found wrong, for the user; empty when nothing.
    QString startNotice() const { return m_startNotice; }

    void DownloadsAction1Execute(QObject *Sender);
    // Before a close would stop running downloads: false when the user keeps them.
    bool mayStopDownloads();
    // Cancels what runs, without a question; the partial files go.
    void cancelDownloads();
    // Writes the list, waiting; why it could not be written, or nothing.
    QString saveDownloadHistory();

private:
    QWidget *m_window;
    TSaveDialog *SaveDialog1;
    DownloadManager *m_manager;
    QList<QWidget *> ProgressDlgList;
    QToolButton *m_button;
    QPointer<DownloadsWindow> m_downloadsWindow;
    QString m_startNotice;
};
