#include "platform/UserFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// This file's words, in the language of the run.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(UserFile)
};
} // namespace
#endif

namespace UserFile {

namespace {

QString systemError(int errorNumber)
{
    return qt_error_string(errorNumber);
}

ReadResult failed(ReadStatus status, const QString &error)
{
    ReadResult result;
    result.status = status;
    result.error = error;
    return result;
}

QString tooLarge(qint64 maxBytes)
{
    return Texts::tr("ファイルが大きすぎます（%1 MB まで）").arg(maxBytes / (1024 * 1024));
}

QString notRegularText()
{
    return Texts::tr("通常のファイルではありません");
}

QString asideName(const QString &path, const QString &suffix)
{
    const QString stem = path + suffix
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = stem;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    return aside;
}

} // namespace

#ifdef Q_OS_UNIX

ReadResult read(const QString &path, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that a FIFO put in the file's place cannot hold the start up.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            return {};
        return failed(ReadStatus::Failed, systemError(error));
    }
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return failed(ReadStatus::Failed, systemError(errno));
    if (!S_ISREG(info.st_mode))
        return failed(ReadStatus::NotRegular, notRegularText());
    if (info.st_size > maxBytes)
        return failed(ReadStatus::TooLarge, tooLarge(maxBytes));

    ReadResult result;
    result.bytes.resize(qsizetype(info.st_size));
    qint64 total = 0;
    // The file may grow while it is read: one byte past the bound tells.
    forever {
        if (total == result.bytes.size()) {
            if (total > maxBytes)
                return failed(ReadStatus::TooLarge, tooLarge(maxBytes));
            result.bytes.resize(qsizetype(qMin(maxBytes + 1, total + 64 * 1024)));
        }
        const ssize_t n = ::read(fd, result.bytes.data() + total, size_t(result.bytes.size() - total));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failed(ReadStatus::Failed, systemError(errno));
        }
        if (n == 0)
            break;
        total += n;
    }
    if (total > maxBytes)
        return failed(ReadStatus::TooLarge, tooLarge(maxBytes));
    result.bytes.truncate(qsizetype(total));
    result.status = ReadStatus::Read;
    return result;
}

#else

ReadResult read(const QString &path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    if (!info.isFile())
        return failed(ReadStatus::NotRegular, notRegularText());
    if (info.size() > maxBytes)
        return failed(ReadStatus::TooLarge, tooLarge(maxBytes));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(ReadStatus::Failed, file.errorString());
    ReadResult result;
    result.bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return failed(ReadStatus::Failed, file.errorString());
    if (result.bytes.size() > maxBytes)
        return failed(ReadStatus::TooLarge, tooLarge(maxBytes));
    result.status = ReadStatus::Read;
    return result;
}

#endif

namespace {

// What a save writes before its rename: named so that no file of the user's can be taken
// for one. QSaveFile's "<name>.XXXXXX" would also be "BookMarks.html.backup".
const QString SavingMark = QStringLiteral(".mistpane-saving-");

} // namespace

QString savingNamePattern(const QString &fileName)
{
    // QTemporaryFile puts six letters in place of the Xs.
    return QRegularExpression::escape(fileName) + QRegularExpression::escape(SavingMark)
            + QStringLiteral("[A-Za-z]{6}");
}

bool save(const QString &path, const QByteArray &bytes, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // A device or FIFO (or a link to one) in the file's place is never replaced by a file.
    QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return fail(notRegularText());
    // A link to a file of the user's stays a link: the file it leads to is replaced.
    const QString finalPath = target.isSymLink() && target.exists() ? target.canonicalFilePath() : path;

#ifdef Q_OS_UNIX
    QTemporaryFile file(finalPath + SavingMark + QStringLiteral("XXXXXX"));
    if (!file.open())
        return fail(file.errorString());
    // Owner only, as QTemporaryFile makes it: these files are the user's own.
    const int fd = file.handle();
    // A short write (a file-size limit reached mid-way) carries no error: the next write
    // of the rest fails with the system's reason.
    for (qint64 written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(systemError(n < 0 ? errno : ENOSPC));
        written += n;
    }
    // The bytes reach the disk before the name does, or a power loss could leave the new
    // name on an empty file.
    if (::fsync(fd) != 0)
        return fail(systemError(errno));
    if (::rename(QFile::encodeName(file.fileName()).constData(),
                 QFile::encodeName(finalPath).constData())
        != 0)
        return fail(systemError(errno));
    file.setAutoRemove(false); // it is the file now
    return true;
#else
    QSaveFile file(finalPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return fail(reason);
        }
        written += n;
    }
    if (!file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
#endif
}

int removeLeftovers(const QString &path)
{
    const QFileInfo info(path);
    const QDir folder = info.absoluteDir();
    // Only the exact names our saves give: a file the user keeps beside ours
    // ("BookMarks.html.backup") is theirs.
    const QRegularExpression pattern(
            QRegularExpression::anchoredPattern(savingNamePattern(info.fileName())));
    int removed = 0;
    const QFileInfoList entries =
            folder.entryInfoList({info.fileName() + SavingMark + QStringLiteral("??????")},
                                 QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || !entry.isFile() || !pattern.match(entry.fileName()).hasMatch())
            continue;
        if (QFile::remove(entry.filePath()))
            ++removed;
    }
    return removed;
}

QString moveAside(const QString &path, const QString &suffix, QString *error)
{
    const QString aside = asideName(path, suffix);
    QFile file(path);
    if (!file.rename(aside)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    return aside;
}

QString copyAside(const QString &path, const QString &suffix, QString *error)
{
    const QString aside = asideName(path, suffix);
    QFile file(path);
    if (!file.copy(aside)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    return aside;
}

QString keepUnreadable(const QString &path, const ReadResult &read, QString *error)
{
    *error = read.error;
    if (read.status == ReadStatus::NotRegular)
        return QString();
    return moveAside(path, QStringLiteral(".unreadable-"), error);
}

} // namespace UserFile
