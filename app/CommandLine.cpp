#include "app/CommandLine.h"

#include <QDir>
#include <QFileInfo>

QString dequoted(const QString &text)
{
    const QChar quote(u'"');
    if (text.size() < 2 || !text.startsWith(quote) || !text.endsWith(quote))
        return text;
    QString inner = text.mid(1, text.size() - 2);
    inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return inner;
}

QString startAddressFromCommandLine(const QStringList &arguments, const QString &startAddress)
{
    if (arguments.isEmpty())
        return startAddress;
    const QString last = arguments.last();
    if (last.startsWith(QLatin1String("http")))
        return last;

    const QString name = dequoted(last);
    const QFileInfo file(name);
    if (name.isEmpty() || !file.isFile())
        return startAddress;

    const QString fileName = file.fileName().toLower();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);
    if (extension != QLatin1String(".htm") && extension != QLatin1String(".html"))
        return startAddress;

    // The file that was found is the one opened: a relative name is completed with the
    // folder it was looked up in.
    return QDir::isAbsolutePath(name) ? name : QDir::current().absoluteFilePath(name);
}
