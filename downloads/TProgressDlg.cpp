#include "downloads/TProgressDlg.h"

#include "resources/DesignFont.h"

#include "downloads/DownloadRules.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

QLabel *createLabel(const char *name, const QString &text, const QRect &bounds, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText); // names come from servers
    label->setGeometry(bounds);
    return label;
}

} // namespace

TProgressDlg::TProgressDlg(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ProgressDlg"));
    setWindowTitle(tr("ダウンロード中..."));
    setFont(designFont());
    setFixedSize(450, 77);

    FileNameLabel1 = createLabel("FileNameLabel1", QStringLiteral("FileName"),
                                 QRect(8, 8, 434, 13), this);
    StatusLabel1 = createLabel("StatusLabel1", QStringLiteral("StatusLabel1"),
                               QRect(8, 29, 434, 13), this);
    // The button lies over the right end of the two labels' rows; their texts stop short
    // of it.
    for (QLabel *label : {FileNameLabel1, StatusLabel1})
        label->setContentsMargins(0, 0, 82, 0);
    CancelButton1 = new QPushButton(tr("キャンセル"), this);
    CancelButton1->setObjectName(QStringLiteral("CancelButton1"));
    CancelButton1->setGeometry(367, 12, 75, 25);
    CancelButton1->setAutoDefault(false);
    connect(CancelButton1, &QPushButton::clicked, this, &TProgressDlg::reject);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(8, 48, 434, 17);
    ProgressBar1->setTextVisible(false);
}

TProgressDlg *TProgressDlg::showForDownload(QWidget *owner, const QString &fileName,
                                            qint64 contentLength)
{
    auto *dialog = new TProgressDlg(owner);
    // An unknown size gives a maximum of 0, which Qt shows as a busy bar.
    dialog->ProgressBar1->setRange(0, std::max(0, progressBarMaximum(contentLength)));
    dialog->ProgressBar1->setValue(0);
    dialog->FileNameLabel1->setText(fileName);
    dialog->StatusLabel1->setText(QString());
    dialog->show();
    return dialog;
}

void TProgressDlg::reject()
{
    // Not closed here: its download stops first, and then the dialog goes with it — from
    // the event loop, not from inside this dialog's own key or button handling.
    QMetaObject::invokeMethod(this, &TProgressDlg::cancelRequested, Qt::QueuedConnection);
}

void TProgressDlg::closeEvent(QCloseEvent *event)
{
    // A close from the window manager would leave the download running unseen.
    event->ignore();
}
