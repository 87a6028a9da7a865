#include "browsing/LocalPages.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString dequoted(const QString &text)
{
    const QChar quote(u'"');
    if (text.size() < 2 || !text.startsWith(quote) || !text.endsWith(quote))
        return text;
    QString inner = text.mid(1, text.size() - 2);
    inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return inner;
}

QString localPagePath(const QString &text)
{
    QString name = dequoted(text);
    // A file manager hands a chosen file over as an address (the desktop entry's %U).
    if (name.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(name);
        if (!url.isLocalFile())
            return {};
        name = url.toLocalFile();
    }
    const QFileInfo file(name);
    if (name.isEmpty() || !file.isFile())
        return {};

    const QString fileName = file.fileName().toLower();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);
    if (extension != QLatin1String(".htm") && extension != QLatin1String(".html"))
        return {};

    // The file that was found is the one opened: a relative name is completed with the
    // folder it was looked up in.
    return QDir::isAbsolutePath(name) ? name : QDir::current().absoluteFilePath(name);
}
