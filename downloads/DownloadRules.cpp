#include "downloads/DownloadRules.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <QStandardPaths>

#include <limits>

namespace {
// This file's words, in the language of the run.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(DownloadRules)
};

int toInt(qint64 value)
{
    // Only sizes beyond 2 TB would not fit; they stay at the largest bar value.
    return int(qBound(qint64(std::numeric_limits<int>::min()), value,
                      qint64(std::numeric_limits<int>::max())));
}

} // namespace

// Counts in thousands of bytes, the same unit as progressPosition, so the two can be compared:
// 5,500,000 bytes give 5500. An unknown size of -1 gives 0, as the division rounds toward zero.
int progressBarMaximum(qint64 contentLength)
{
    return toInt(contentLength / 1000);
}

int progressPosition(qint64 bytesWritten)
{
    return toInt(bytesWritten / 1000);
}

QString progressText(qint64 bytesWritten)
{
    return Texts::tr("ダウンロード中... %1 Kb").arg(bytesWritten / 1000);
}

QString completedSizeText(qint64 size)
{
    // Divides by 1024, while progressText divides by 1000: 2,048,000 bytes read "2000 KB" here and
    // "2048 Kb" there.
    return QStringLiteral("%1 KB").arg(size / 1024);
}

QString safeDownloadFileName(const QString &suggested)
{
    // Servers name files freely ("../../x", "/etc/passwd", "a\\b"); only the last
    // component may reach the save dialog.
    QString name = suggested;
    // Without a separator both searches give -1, and the whole name is kept from position 0.
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')),
                                   name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(cut + 1);
    // Control characters go before the checks below, so that a name that becomes empty or ".."
    // without them is still caught.
    name.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    name = name.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("download");
    return name;
}

QString proposedSavePath(const QString &suggested, const QString &folder)
{
    // filePath returns an absolute name unchanged and ignores the folder, so the name must have
    // lost its leading path first.
    return QDir(folder).filePath(safeDownloadFileName(suggested));
}

QString defaultDownloadFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return folder;
}

QString saveFolder(const QString &lastFolder, const QString &chosenFolder)
{
    for (const QString &folder : {lastFolder, chosenFolder}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    const QString folder = defaultDownloadFolder();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return QDir::homePath();
    return folder;
}

QString saveTargetProblem(const QString &path)
{
    // The first problem found is the answer, and an empty string means none. An existing file of
    // that name is not a problem here.
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return Texts::tr("保存先のフォルダーがありません。");
    if (!folder.isDir())
        return Texts::tr("保存先はフォルダーではありません。");
    if (!folder.isWritable())
        return Texts::tr("保存先のフォルダーに書き込む権限がありません。");
    if (target.isDir())
        return Texts::tr("同じ名前のフォルダーがあります。");
    return QString();
}

QString partialFilePath(const QString &target)
{
    return target + QStringLiteral(".download");
}

QString freeDownloadPath(const QString &path, const std::function<bool(const QString &)> &isTaken)
{
    if (!isTaken(path))
        return path;
    const QFileInfo info(path);
    const QString name = info.fileName();
    // The extension that tells the file's kind stays last.
    static const QRegularExpression extension(
            QStringLiteral("(\\.tar\\.[A-Za-z0-9]{1,4}|\\.[^.\\s]{1,10})$"));
    const QRegularExpressionMatch match = extension.match(name);
    // A dot at the very start is no extension: ".profile" becomes ".profile (1)", while "a.tar.gz"
    // becomes "a (1).tar.gz".
    const qsizetype cut = match.hasMatch() && match.capturedStart() > 0 ? match.capturedStart() : name.size();
    const QString stem = name.left(cut);
    const QString suffix = name.mid(cut);
    for (int n = 1; n < 10000; ++n) {
        const QString candidate =
                info.dir().filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix));
        if (!isTaken(candidate))
            return candidate;
    }
    return path; // ten thousand of one name: the save dialog asks before replacing
}

QString interruptReasonText(int reason)
{
    // Reasons with their own sentence come first; the ranges below catch the rest, so 7 gets the
    // general file message and 25 the general network one. Zero and the negative reasons of
    // DownloadEntry fall through to the last sentence.
    switch (reason) {
    case 2:
        return Texts::tr("ファイルに書き込む権限がありません。");
    case 3:
        return Texts::tr("ディスクの空き容量が足りません。");
    case 5:
        return Texts::tr("ファイル名が長すぎます。");
    case 6:
        return Texts::tr("ファイルが大きすぎて保存できません。");
    case 21:
        return Texts::tr("ネットワークの応答がありません。");
    case 22:
        return Texts::tr("ネットワークの接続が切れました。");
    case 23:
        return Texts::tr("サーバーが停止しています。");
    case 34:
    case 36:
        return Texts::tr("サーバーがダウンロードを許可しませんでした。");
    case 38:
        return Texts::tr("サーバーからのデータが途中で終わりました。");
    case 40:
        return Texts::tr("ダウンロードが取り消されました。");
    default:
        break;
    }
    if (reason >= 1 && reason < 20)
        return Texts::tr("ファイルを書き込めませんでした。");
    if (reason >= 20 && reason < 30)
        return Texts::tr("ネットワークのエラーで中断しました。");
    if (reason >= 30 && reason < 40)
        return Texts::tr("サーバーのエラーで中断しました。");
    return Texts::tr("ダウンロードが中断されました。");
}
