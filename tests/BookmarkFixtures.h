#pragma once

#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <unistd.h>

namespace BookmarkFixtures {

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(content) == content.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString recordedPath()
{
    TRegistry registry;
    registry.openKeyReadOnly(SettingsKeys::Settings);
    return registry.readString(SettingsKeys::BookMark).value_or(QStringLiteral("<not text>"));
}

inline void recordPath(const QString &path)
{
    TRegistry registry;
    registry.openKey(SettingsKeys::Settings, true);
    registry.writeString(SettingsKeys::BookMark, path);
    registry.closeKey();
    TRegistry::waitForSaves(); // replaced on the save worker
}

// A folder in which no file can be created or replaced: by its permissions, or where they
// do not bind (root), by the file system's immutable flag. False when neither works here.
inline bool makeReadOnly(const QString &folder)
{
    if (geteuid() != 0)
        return QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    return QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0;
}

inline void makeWritable(const QString &folder)
{
    if (geteuid() != 0)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    else
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
}

inline const QByteArray Declaration =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

} // namespace BookmarkFixtures
