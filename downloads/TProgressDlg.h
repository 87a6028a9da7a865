#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The progress dialog of one download: the suggested file name, a progress text and a bar.
// It has no close button and ignores Escape: it goes when its download ends.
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

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
};
