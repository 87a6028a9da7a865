#include "app/CommandLine.h"

#include "browsing/LocalPages.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {
// This file's words, in the language of the run.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};
} // namespace

QString startAddressFromCommandLine(const QStringList &arguments, const QString &startAddress)
{
    if (arguments.isEmpty())
        return startAddress;
    const QString last = arguments.last();
    if (last.startsWith(QLatin1String("http")))
        return last;
    const QString page = localPagePath(last);
    return page.isEmpty() ? startAddress : page;
}

std::optional<QString> commandLineReply(const QStringList &arguments, const QString &version,
                                        const QString &helpEnd)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(Texts::tr("透けて見えるタブブラウザ"));
    // Ours rather than Qt's, whose descriptions have no Japanese; --help-all, which adds
    // nothing here, is still understood.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, Texts::tr("このヘルプを表示する。"));
    QCommandLineOption helpAll(QStringLiteral("help-all"), QString());
    helpAll.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({help, helpAll});
    const QCommandLineOption versionOption = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("address"),
                                 Texts::tr("開くアドレス、または .html / .htm ファイル"),
                                 QStringLiteral("[address|file.html]"));
    parser.addOption({QStringLiteral("lang"),
                      Texts::tr("表示の言語: ja（日本語）または en（英語）"),
                      QStringLiteral("ja|en")});
    // Options of Qt and of the engine are not ours to refuse: only the two are looked for.
    parser.parse(arguments);
    if (parser.isSet(versionOption))
        return QStringLiteral("Mistpane %1\n").arg(version);
    if (parser.isSet(help) || parser.isSet(helpAll)) {
        QString text = parser.helpText();
        // Qt names the program as it was started, or by a stand-in without an application.
        const QString started = QCoreApplication::instance() ? QCoreApplication::arguments().constFirst()
                                                             : QStringLiteral("<executable_name>");
        text.replace(text.indexOf(started), started.size(), QStringLiteral("mistpane"));
        return helpEnd.isEmpty() ? text : text + QLatin1Char('\n') + helpEnd;
    }
    return std::nullopt;
}
