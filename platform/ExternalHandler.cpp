#include "platform/ExternalHandler.h"

#include <QFile>
#include <QLocale>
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

QString programFor(const QString &scheme)
{
#ifdef Q_OS_UNIX
    // The scheme comes from a page: it goes to xdg-mime as one argument, and only when it
    // is a scheme at all.
    static const QRegularExpression schemeName(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    if (!schemeName.match(scheme).hasMatch())
        return {};
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"),
                 QStringLiteral("x-scheme-handler/") + scheme.toLower()});
    if (!query.waitForFinished(LookupMs) || query.exitCode() != 0) {
        query.kill();
        query.waitForFinished(1000);
        return {};
    }
    const QString desktopId = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    if (desktopId.isEmpty())
        return {};
    return desktopEntryName(desktopId);
#else
    Q_UNUSED(scheme);
    return {};
#endif
}

} // namespace ExternalHandler
