#include "app/SignInQuestion.h"

#include "dialogs/TPasswordDlg.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace {
// This file's words, in the language of the run.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SignInQuestion)
};
} // namespace

bool askSignIn(QWidget *window, const SignInRequest &request, QString &username, QString &password)
{
    const QString hostAndPort = request.port > 0 ? QStringLiteral("%1:%2").arg(request.host).arg(request.port)
                                                 : request.host;
    const QString site = request.proxy ? Texts::tr("プロキシ %1").arg(hostAndPort) : hostAndPort;
    const bool encrypted = !request.proxy && request.scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    // The dialog lives on the heap: the window may go while its loop runs (a signal).
    QPointer<TPasswordDlg> dialog = new TPasswordDlg(window);
    dialog->setRequest(site, request.realm, encrypted);
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
    if (!dialog)
        return false;
    if (accepted) {
        username = dialog->edtusername->text();
        password = dialog->edtPassword->text();
    }
    delete dialog;
    return accepted;
}
