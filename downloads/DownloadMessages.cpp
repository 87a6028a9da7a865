/*
 * Shows the modal messages for downloads that failed or cannot be opened. Both functions return
 * only after the user has closed the box, and opening a file shows nothing when it succeeds.
 */
#include "downloads/DownloadMessages.h"

#include "platform/ExternalHandler.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace {
// This file's words, in the language of the run.
struct Texts
{
    // Gives the free functions below a tr() with the context DownloadMessages; translations are
    // looked up under that name.
    Q_DECLARE_TR_FUNCTIONS(DownloadMessages)
};
} // namespace

void showDownloadFailure(QWidget *owner, const QString &path, const QString &reason)
{
    qWarning("download of %s failed: %s", qPrintable(path), qPrintable(reason));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Mistpane"),
                    Texts::tr("次のファイルをダウンロードできませんでした。\n%1\n\n%2")
                            .arg(QDir::toNativeSeparators(path), reason),
                    QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("DownloadFailureBox"));
    box.setTextFormat(Qt::PlainText); // the name comes from a server
    box.exec();
}

void openDownloadedFile(QWidget *owner, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    QString problem;
    // A folder at this path counts as missing too. For a real file the desktop is asked only if
    // canOpen agrees, and a refusal by either gives the same message.
    if (!QFileInfo(path).isFile())
        problem = Texts::tr("%1 が見つかりません。移動したか削除された可能性があります。").arg(name);
    else if (!ExternalHandler::canOpen(path) || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        problem = Texts::tr("%1 を開くプログラムがありません。").arg(name);
    if (problem.isEmpty())
        return;
    QMessageBox box(QMessageBox::Information, QStringLiteral("Mistpane"), problem, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText); // the name comes from a server
    box.exec();
}
