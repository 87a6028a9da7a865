#pragma once

#include <QByteArray>
#include <QString>

// Reading and replacing the user's own files (settings, bookmarks, the session) so that
// nothing odd found at their place can hang, flood or destroy anything: only a regular
// file is read or replaced, reads are bounded, and a save either replaces the whole file
// or leaves the old one byte for byte. Error texts are the system's reasons, for the user.
namespace UserFile {

enum class ReadStatus {
    Read,       // bytes hold the whole file
    Missing,    // nothing there (a dangling symbolic link included)
    NotRegular, // a folder, FIFO, device or socket: never opened for reading
    TooLarge,   // larger than the bound: not read
    Failed,     // there, but could not be opened or read (error says why)
};

struct ReadResult
{
    ReadStatus status = ReadStatus::Missing;
    QByteArray bytes;
    QString error; // empty for Read and Missing
};

// Opens without blocking (a FIFO would block) and reads at most maxBytes.
ReadResult read(const QString &path, qint64 maxBytes);

// Replaces the file at path with bytes through a temporary file beside it and a rename,
// readable and writable by the owner only. Every write, the flush and the commit are
// checked: on any failure (a full disk, a file-size limit) the earlier file stays as it
// was, and error tells why. A path that holds anything but a regular file is left alone.
bool save(const QString &path, const QByteArray &bytes, QString *error);

// The temporary files that a save interrupted by a kill left beside path
// ("<name>.mistpane-saving-XXXXXX", nothing else); removes them and answers how many it
// removed.
int removeLeftovers(const QString &path);
// The names of those temporary files of the file fileName, as a regular expression.
QString savingNamePattern(const QString &fileName);

// Renames the file at path aside as "<path><suffix><date>-<time>" (with "-2", "-3", ...
// when taken) and answers the new path; empty with error set when that failed.
QString moveAside(const QString &path, const QString &suffix, QString *error);
// The same, as a copy: the file stays where it is.
QString copyAside(const QString &path, const QString &suffix, QString *error);

// A file of ours that is there but could not be read (what read() found), kept for the
// user while a new one begins: moved aside as "<path>.unreadable-<date>-<time>" unless it
// is no regular file. Answers where it went; empty, with why in error, when it stayed.
QString keepUnreadable(const QString &path, const ReadResult &read, QString *error);

} // namespace UserFile
