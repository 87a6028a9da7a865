#include "downloads/TSaveDialog.h"

#include "downloads/SaveDialogModel.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>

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
    m_lastFolder = QFileInfo(m_fileName).absolutePath();
    return true;
}

std::optional<QString> TSaveDialog::runDialog(const QString &proposed)
{
    QFileDialog dialog(m_owner);
    dialog.setObjectName(QStringLiteral("SaveDialog1Window"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog in every desktop, so that all of it is in the program's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new SaveDialogModel(&dialog));
    // The dialog asks before an existing file is replaced: a server chooses the name
    // proposed, and it may be one of the user's files.
    dialog.setDirectory(QFileInfo(proposed).absolutePath());
    dialog.selectFile(QFileInfo(proposed).fileName());
    // Wide enough that names, sizes and dates are not cut.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(760, 460)));
    if (auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < list->header()->count(); ++column)
            list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    m_lastFolder = QFileInfo(dialog.selectedFiles().constFirst()).absolutePath();
    return dialog.selectedFiles().constFirst();
}
