#pragma once

#include "bookmarks/BookmarkItem.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// The bookmark file "BookMarks.html": an XML document of "root", "dir", "a" and "hr"
// elements, read into a bookmark set and written back from one. No widgets: whatever
// must be shown to the user comes back as text.
namespace BookmarkFile {

enum class ReadStatus {
    Whole,      // every element became an entry (empty "a" elements are dropped by design)
    Partial,    // some content was not taken into the set (messages say which)
    Missing,    // no file there
    Empty,      // a file without a single byte
    Unreadable, // not a readable file, or no entry could be read: the set is empty
};

struct ReadResult
{
    std::unique_ptr<BookmarkItem> root; // never null; empty unless the document was read
    ReadStatus status = ReadStatus::Missing;
    QStringList messages; // one per part that could not be read, for a message box
    QString error;        // why the file could not be read (Unreadable)
};

// Folders nested deeper than this are left out: the menu and the editor show the set with
// widgets that nest as deep as the set does.
inline constexpr int MaxFolderDepth = 1000;
// A larger file is not read (a million links take some 100 MB).
inline constexpr qint64 MaxFileBytes = 256 * 1024 * 1024;

ReadResult read(const QByteArray &document);
ReadResult readFile(const QString &path);

// The document as written: declaration with standalone="yes", one tab per level, each
// element on its own line. Characters that XML 1.0 cannot carry are left out, so that what
// is written can always be read back.
QByteArray write(const BookmarkItem &root);
// The same for the set's top-level entries (a snapshot of them).
QByteArray write(const QList<const BookmarkItem *> &entries);

// Replaces the file at path atomically: on any failure the earlier file stays whole.
bool save(const BookmarkItem &root, const QString &path, QString *error);

} // namespace BookmarkFile
