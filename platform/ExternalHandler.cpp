#include "platform/ExternalHandler.h"

#include <QFile>
#include <QLocale>
#include <QMimeDatabase>
#include <QMimeType>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace ExternalHandler {

namespace {

// xdg-mime answers at once; a desktop that does not is not waited for.
constexpr int LookupMs = 3000;

QString desktopEntryName(const QString &desktopId)
{
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return desktopId;
    QString name;
    QString localName;
    const QString localKey = QStringLiteral("Name[%1]=").arg(QLocale().name().section(u'_', 0, 0));
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
        if (line.startsWith(u'['))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(localKey))
            localName = line.mid(localKey.size());
        else if (inEntry && line.startsWith(QLatin1String("Name=")))
            name = line.mid(5);
    }
    return !localName.isEmpty() ? localName : !name.isEmpty() ? name : desktopId;
}

} // namespace

std::optional<QString> defaultProgram(const QString &mimeType)
{
#ifdef Q_OS_UNIX
    // The type may come from a page: it goes to xdg-mime as one argument, and only when it
    // reads as a type at all.
    static const QRegularExpression typeName(QStringLiteral("^[A-Za-z0-9.+-]+/[A-Za-z0-9.+_-]+$"));
    if (!typeName.match(mimeType).hasMatch())
        return QString();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForStarted(LookupMs))
        return std::nullopt;
    if (!query.waitForFinished(LookupMs)) {
        query.kill();
        query.waitForFinished(1000);
        return std::nullopt;
    }
    const QString desktopId = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    if (query.exitCode() != 0 || desktopId.isEmpty())
        return QString();
    return desktopEntryName(desktopId);
#else
    Q_UNUSED(mimeType);
    return std::nullopt;
#endif
}

QString programFor(const QString &scheme)
{
    static const QRegularExpression schemeName(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    if (!schemeName.match(scheme).hasMatch())
        return {};
    return defaultProgram(QStringLiteral("x-scheme-handler/") + scheme.toLower()).value_or(QString());
}

bool canOpen(const QString &path)
{
    // Without a MIME database (no shared-mime-info) no type is known: nobody can tell.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    if (!type.isValid())
        return true;
    const std::optional<QString> program = defaultProgram(type.name());
    return !program || !program->isEmpty();
}

} // namespace ExternalHandler
