/*
 * Derives the program's folders from the user's generic data location and creates the missing
 * ones. Building the paths only joins strings; create() alone touches the disk and returns what it
 * made or a translated error.
 */
#include "platform/DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// This file's words, in the language of the run.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(DataFolders)
};
} // namespace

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
    // An empty base would turn the joined paths into folders directly under "/".
    if (applicationData.isEmpty()) {
        result.error = Texts::tr("ユーザーのデータフォルダが見つかりません。");
        return result;
    }
    // A fresh account may not have its data folder yet; everything below it is ours.
    if (!QDir(applicationData).exists() && !QDir().mkpath(applicationData)) {
        result.error = Texts::tr("フォルダを作成できません: %1").arg(applicationData);
        return result;
    }
    const Paths folders = paths(applicationData);
    // Parents come first because mkdir() makes a single level. Folders already there are skipped
    // and not listed in created.
    for (const QString &folder : {folders.maker, folders.product, folders.cache}) {
        if (QFileInfo(folder).isDir())
            continue;
        // A plain file of that name also ends here; folders made earlier stay, listed in created.
        if (!QDir().mkdir(folder)) {
            result.error = Texts::tr("フォルダを作成できません: %1").arg(folder);
            return result;
        }
        result.created.append(folder);
    }
    return result;
}

} // namespace DataFolders
