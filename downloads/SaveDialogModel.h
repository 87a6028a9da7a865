#pragma once

#include <QIdentityProxyModel>

// What the save dialog's file list shows, in the program's language: QFileSystemModel
// writes sizes and dates in the language of the process's locale (English under "C"),
// and names a folder's type in English where Qt's catalogue leaves it so.
class SaveDialogModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override;
};
