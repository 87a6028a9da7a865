#include "downloads/DownloadMessages.h"

#include <QDir>
#include <QMessageBox>

void showDownloadFailure(QWidget *owner, const QString &path, const QString &reason)
{
    qWarning("download of %s failed: %s", qPrintable(path), qPrintable(reason));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Mistpane"),
                    QStringLiteral("次のファイルをダウンロードできませんでした。\n%1\n\n%2")
                            .arg(QDir::toNativeSeparators(path), reason),
                    QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("DownloadFailureBox"));
    box.setTextFormat(Qt::PlainText); // the name comes from a server
    box.exec();
}
