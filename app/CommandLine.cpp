#include "app/CommandLine.h"

#include <QCommandLineParser>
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

QString startAddressFromCommandLine(const QStringList &arguments, const QString &startAddress)
{
    if (arguments.isEmpty())
        return startAddress;
    const QString last = arguments.last();
    if (last.startsWith(QLatin1String("http")))
        return last;

    QString name = dequoted(last);
    // A file manager hands a chosen file over as an address (the desktop entry's %U).
    if (name.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(name);
        if (!url.isLocalFile())
            return startAddress;
        name = url.toLocalFile();
    }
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

std::optional<QString> commandLineReply(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("透けて見えるタブブラウザ"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("address"),
                                 QStringLiteral("開くアドレス、または .html / .htm ファイル"),
                                 QStringLiteral("[address|file.html]"));
    // Options of Qt and of the engine are not ours to refuse: only the two are looked for.
    parser.parse(arguments);
    if (parser.isSet(version))
        return QStringLiteral("Mistpane 2.2.0.32\n");
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QStringLiteral("mistpane"));
        return text;
    }
    return std::nullopt;
}
