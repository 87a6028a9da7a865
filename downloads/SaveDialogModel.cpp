/*
 * Rewrites the display text of the size, type and date columns for a QFileSystemModel source.
 * Names, other roles and any other source model pass through unchanged.
 */
#include "downloads/SaveDialogModel.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

namespace {

// Follows the column order of QFileSystemModel.
enum Column { Name, Size, Type, Modified };

} // namespace

QVariant SaveDialogModel::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files || role != Qt::DisplayRole || index.column() == Name)
        return QIdentityProxyModel::data(index, role);
    // The file model's isDir(), size() and lastModified() accept only its own indexes, not the
    // proxy's.
    const QModelIndex source = mapToSource(index);
    const QLocale locale; // the program's, not the process's
    switch (index.column()) {
    case Size:
        // Counts in steps of 1024 with one decimal, so 1536 bytes give 1.5.
        return files->isDir(source) ? QString()
                                    : locale.formattedDataSize(files->size(source), 1,
                                                               QLocale::DataSizeTraditionalFormat);
    case Type:
        return files->isDir(source) ? tr("フォルダー")
                                    : QIdentityProxyModel::data(index, role);
    case Modified:
        return locale.toString(files->lastModified(source), QLocale::ShortFormat);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}
