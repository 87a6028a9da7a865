#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress dialog of one download: the suggested file name, a progress text, a bar and
// a button that cancels the download (Escape too). It has no close button in its title
// bar: it goes when its download ends or is cancelled.
class TProgressDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TProgressDlg(QWidget *owner = nullptr);

    // A dialog for a download announced with this name and size, shown without waiting.
    static TProgressDlg *showForDownload(QWidget *owner, const QString &fileName,
                                         qint64 contentLength);

    QLabel *FileNameLabel1 = nullptr;
    QLabel *StatusLabel1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *CancelButton1 = nullptr;

signals:
    // The user asked to stop the download (the button or Escape); the dialog stays until
    // the download has stopped.
    void cancelRequested();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
};
