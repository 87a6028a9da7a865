/*
 * Runs a page's dialog to its end and turns the user's choice into true or false. ask() first
 * refuses if the program is closing or the page is silenced, then counts the dialog, builds it by
 * kind and blocks in its event loop. The count and the silencing flag carry over between calls
 * until pageLeft() clears both.
 */
#include "platform/PageDialogs.h"

#include "platform/ProgramClosing.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QString titleFor(const QUrl &origin)
{
    // Without a host the address itself is shown, less query and fragment. Otherwise the port
    // follows the host only if the address names one: port() gives -1 when it does not.
    const QString site = origin.isLocalFile() || origin.host().isEmpty()
            ? origin.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::FullyEncoded)
            : origin.host() + (origin.port() > 0 ? QLatin1Char(':') + QString::number(origin.port()) : QString());
    return QCoreApplication::translate("PageDialogs", "%1 のページからのメッセージ").arg(site);
}

QCheckBox *suppressBox()
{
    auto *box = new QCheckBox(QCoreApplication::translate(
            "PageDialogs", "このページにこれ以上ダイアログを作成させない"));
    box->setObjectName(QStringLiteral("SuppressDialogs1"));
    return box;
}

} // namespace

void PageDialogs::pageLeft()
{
    m_shown = 0;
    m_suppressed = false;
}

bool PageDialogs::ask(QWidget *parent, Kind kind, const QUrl &origin, const QString &message,
                      const QString &defaultValue, QString *answer)
{
    if (ProgramClosing::isClosing() || m_suppressed)
        return false;
    // Refused calls are not counted. The first dialog makes this 1 and gets no checkbox; the
    // second makes it 2 and does.
    const bool offerSuppress = ++m_shown > 1;
    bool accepted = false;
    QPointer<QCheckBox> suppress;
    if (kind == Kind::Prompt) {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(titleFor(origin));
        dialog.setLabelText(message);
        dialog.setTextValue(defaultValue);
        if (offerSuppress) {
            // Below the text field, above the buttons. QInputDialog makes its layout when
            // first asked for its label, not when given it.
            dialog.labelText();
            if (auto *layout = qobject_cast<QVBoxLayout *>(dialog.layout())) {
                suppress = suppressBox();
                // The buttons are the last item: with label, field and buttons (count 3) the
                // checkbox goes in at index 2.
                layout->insertWidget(layout->count() - 1, suppress);
            }
        }
        accepted = dialog.exec() == QDialog::Accepted;
        // A cancelled prompt leaves answer untouched.
        if (accepted && answer)
            *answer = dialog.textValue();
        // Read while the dialog, which owns the checkbox, still exists.
        m_suppressed = suppress && suppress->isChecked();
    } else {
        QMessageBox box(parent);
        box.setWindowTitle(titleFor(origin));
        // Markup in the page's message is shown as typed, not rendered.
        box.setTextFormat(Qt::PlainText);
        box.setText(message);
        box.setIcon(kind == Kind::Alert ? QMessageBox::Information : QMessageBox::Question);
        box.setStandardButtons(kind == Kind::Alert ? QMessageBox::Ok
                                                   : QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        if (offerSuppress)
            box.setCheckBox(suppress = suppressBox());
        accepted = box.exec() == QMessageBox::Ok;
        m_suppressed = suppress && suppress->isChecked();
    }
    // Answered as cancelled once the program closes, whatever was clicked meanwhile.
    return accepted && !ProgramClosing::isClosing();
}
