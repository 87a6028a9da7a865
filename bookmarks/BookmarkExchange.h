#pragma once

#include "bookmarks/BookmarkItem.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

// The bookmark exchange format that desktop browsers read and write: the
// "NETSCAPE-Bookmark-file-1" HTML document, <DT><H3> folders each followed by its <DL>,
// <DT><A HREF> links and <HR> separators. Plain functions, free of widgets and threads, so
// that a large file can be read or written on any thread.
namespace BookmarkExchange {

// Folders deeper than this are read into the deepest one allowed.
inline constexpr int MaxDepth = 1000;

struct Imported
{
    std::unique_ptr<BookmarkItem> folder; // everything read, in its order
    int links = 0;
    int folders = 0;
    int separators = 0;
    int skipped = 0; // links to anything but http, https or file
};

// Reads what real exports hold: attributes such as ADD_DATE or ICON, unclosed <DT> and
// <P>, entities, and the encoding a <META> declares (UTF-8 without one). Never fails: a
// damaged file gives what could be read of it.
Imported read(const QByteArray &bytes, const QString &folderName);

// The whole tree below root, in UTF-8, as peer browsers import it.
QByteArray write(const BookmarkItem &root);
// The same of these top-level entries and everything below them.
QByteArray write(const QList<const BookmarkItem *> &entries);

} // namespace BookmarkExchange
