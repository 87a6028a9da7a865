#pragma once

#include "bookmarks/BookmarkItem.h"

#include <QStringList>
#include <vector>

// A bookmark set as lines for comparisons: "F:name" for an item made as a folder,
// "L:title|address" for a link, "-" for a separator, two spaces per level.
inline QStringList outline(const BookmarkItem &root)
{
    QStringList lines;
    struct Position { const BookmarkItem *folder; qsizetype next; };
    std::vector<Position> pending{{&root, 0}};
    while (!pending.empty()) {
        Position &position = pending.back();
        if (position.next == position.folder->count()) {
            pending.pop_back();
            continue;
        }
        const BookmarkItem *item = position.folder->child(position.next++);
        const QString indent(2 * (qsizetype(pending.size()) - 1), QLatin1Char(' '));
        if (item->kind() == BookmarkItem::Kind::Separator)
            lines.append(indent + QStringLiteral("-"));
        else if (item->imageIndex == BookmarkItem::FolderPicture)
            lines.append(indent + QStringLiteral("F:") + item->caption);
        else
            lines.append(indent + QStringLiteral("L:") + item->caption + QLatin1Char('|')
                         + item->hint);
        if (!item->isEmpty())
            pending.push_back({item, 0});
    }
    return lines;
}
