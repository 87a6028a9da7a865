#include "platform/DataFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QCoreApplication>

namespace DataFolders {

QString applicationDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

Paths paths(const QString &applicationData)
{
    const QString maker = applicationData + QStringLiteral("/Tessaloft");
    const QString product = maker + QStringLiteral("/Mistpane");
    return {maker, product, product + QStringLiteral("/cache")};
}

Paths paths()
{
    return paths(applicationDataFolder());
}

CreateResult create(const QString &applicationData)
{
    CreateResult result;
    if (applicationData.isEmpty()) {
        result.error = QCoreApplication::translate("DataFolders", "ユーザーのデータフォルダが見つかりません。");
        return result;
    }
    // A fresh account may not have its data folder yet; everything below it is ours.
    if (!QDir(applicationData).exists() && !QDir().mkpath(applicationData)) {
        result.error = QCoreApplication::translate("DataFolders", "フォルダを作成できません: %1").arg(applicationData);
        return result;
    }
    const Paths folders = paths(applicationData);
    for (const QString &folder : {folders.maker, folders.product, folders.cache}) {
        if (QFileInfo(folder).isDir())
            continue;
        if (!QDir().mkdir(folder)) {
            result.error = QCoreApplication::translate("DataFolders", "フォルダを作成できません: %1").arg(folder);
            return result;
        }
        result.created.append(folder);
    }
    return result;
}

} // namespace DataFolders
