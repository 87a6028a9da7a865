/*
 * Builds, classifies and frees a tree in which each item owns its sub-items and holds a plain
 * pointer back to its parent. The create functions return detached items; append() takes ownership
 * and sets the back pointer that clear() climbs by. Tree walks loop instead of recursing, so deep
 * nesting cannot exhaust the stack.
 */
#include "bookmarks/BookmarkItem.h"

BookmarkItem::~BookmarkItem()
{
    clear();
}

std::unique_ptr<BookmarkItem> BookmarkItem::createLink(const QString &title,
                                                       const QString &address)
{
    auto item = std::make_unique<BookmarkItem>();
    item->caption = title;
    item->hint = address;
    item->imageIndex = GlobePicture;
    item->choice = Choice::OpenBookMark;
    return item;
}

std::unique_ptr<BookmarkItem> BookmarkItem::createFolder(const QString &name)
{
    auto item = std::make_unique<BookmarkItem>();
    item->caption = name;
    item->imageIndex = FolderPicture;
    item->m_madeAsFolder = true;
    return item;
}

std::unique_ptr<BookmarkItem> BookmarkItem::createSeparator()
{
    auto item = std::make_unique<BookmarkItem>();
    item->caption = QStringLiteral("-");
    return item;
}

BookmarkItem::Kind BookmarkItem::kind() const
{
    // Tested before the caption, so a folder named "-" stays a folder; a childless link titled "-"
    // counts as a separator.
    if (!m_children.empty() || m_madeAsFolder)
        return Kind::Folder;
    if (caption == QLatin1String("-"))
        return Kind::Separator;
    return Kind::Link;
}

QList<const BookmarkItem *> BookmarkItem::children() const
{
    QList<const BookmarkItem *> items;
    items.reserve(count());
    for (const auto &item : m_children)
        items.append(item.get());
    return items;
}

BookmarkItem *BookmarkItem::append(std::unique_ptr<BookmarkItem> item)
{
    item->m_parent = this;
    m_children.push_back(std::move(item));
    // Stays valid as the vector grows, since only the owning pointers move.
    return m_children.back().get();
}

void BookmarkItem::clear()
{
    // Walk down to an item without sub-items and free it from its parent's end, so that no
    // destructor ever has sub-items left to free.
    BookmarkItem *item = this;
    // Tests this item's own list, so the climb stops here and never follows this item's parent.
    while (!m_children.empty()) {
        if (!item->m_children.empty()) {
            item = item->m_children.back().get();
            continue;
        }
        BookmarkItem *parent = item->m_parent;
        parent->m_children.pop_back();
        item = parent;
    }
}

qsizetype BookmarkItem::countDescendants() const
{
    qsizetype total = 0;
    std::vector<const BookmarkItem *> pending{this};
    while (!pending.empty()) {
        const BookmarkItem *item = pending.back();
        pending.pop_back();
        // Adds direct sub-items only: a link beside a folder of two links gives 2 + 0 + 2 = 4.
        total += item->count();
        for (const auto &child : item->m_children)
            pending.push_back(child.get());
    }
    return total;
}
