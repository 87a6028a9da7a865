#include "browsing/ExternalLinks.h"

#include "platform/ExternalHandler.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>

namespace {
// This file's words, in the language of the run.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ExternalLinks)
};
} // namespace

namespace ExternalLinks {

void askAndOpen(QWidget *parent, const QUrl &url)
{
    // A page can make the address as long as it likes.
    const QString address = url.toString(QUrl::FullyEncoded).left(300);
    const QString program = ExternalHandler::programFor(url.scheme());
    if (program.isEmpty()) {
        QMessageBox::information(parent, QStringLiteral("Mistpane"),
                                 Texts::tr("「%1:」のリンクを開くプログラムがありません。\n%2")
                                         .arg(url.scheme(), address));
        return;
    }
    QMessageBox question(QMessageBox::Question, QStringLiteral("Mistpane"),
                         Texts::tr("「%1:」のリンクを %2 で開きますか？\n%3")
                                 .arg(url.scheme(), program, address),
                         QMessageBox::Yes | QMessageBox::No, parent);
    question.setObjectName(QStringLiteral("ExternalLinkQuestion"));
    question.setDefaultButton(QMessageBox::No);
    const QPointer<QWidget> asker(parent);
    // Not when the window went while the question was open.
    if (question.exec() == QMessageBox::Yes && asker)
        QDesktopServices::openUrl(url);
}

} // namespace ExternalLinks
