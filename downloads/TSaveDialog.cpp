#include "downloads/TSaveDialog.h"

#include <QFileDialog>
#include <QFileInfo>

TSaveDialog::TSaveDialog(QWidget *owner) : QObject(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("SaveDialog1"));
}

bool TSaveDialog::Execute()
{
    // Another download may ask while this dialog is open; the result is this call's own.
    const QString proposed = m_fileName;
    const std::optional<QString> chosen = m_chooser ? m_chooser(proposed) : runDialog(proposed);
    if (!chosen || chosen->isEmpty())
        return false;
    m_fileName = QFileInfo(*chosen).absoluteFilePath();
    return true;
}

std::optional<QString> TSaveDialog::runDialog(const QString &proposed)
{
    QFileDialog dialog(m_owner);
    dialog.setObjectName(QStringLiteral("SaveDialog1Window"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog asks before an existing file is replaced: a server chooses the name
    // proposed, and it may be one of the user's files.
    dialog.setDirectory(QFileInfo(proposed).absolutePath());
    dialog.selectFile(QFileInfo(proposed).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
