#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <vector>

// One entry of the bookmark set, and the set itself as the caption-less root item: a link,
// a folder or a separator, told apart by kind(). It holds no widget; the bookmark menu and
// the editor show it.
class BookmarkItem
{
public:
    enum class Kind { Link, Folder, Separator };
    // What choosing the entry in the menu does.
    enum class Choice { None, OpenBookMark };

    // Pictures of the bookmark menu's list (ImageList4).
    static constexpr int GlobePicture = 0;
    static constexpr int FolderPicture = 1;
    static constexpr int NoPicture = -1;

    BookmarkItem() = default;
    ~BookmarkItem();
    BookmarkItem(const BookmarkItem &) = delete;
    BookmarkItem &operator=(const BookmarkItem &) = delete;

    static std::unique_ptr<BookmarkItem> createLink(const QString &title, const QString &address);
    static std::unique_ptr<BookmarkItem> createFolder(const QString &name);
    static std::unique_ptr<BookmarkItem> createSeparator();

    QString caption;
    QString hint;
    int imageIndex = NoPicture;
    Choice choice = Choice::None;

    // Sub-items make a folder, and so does being made as one (an empty folder stays a
    // folder); otherwise the caption "-" makes a separator; anything else is a link. The
    // picture is not consulted.
    Kind kind() const;

    BookmarkItem *parent() const { return m_parent; }
    qsizetype count() const { return qsizetype(m_children.size()); }
    bool isEmpty() const { return m_children.empty(); }
    BookmarkItem *child(qsizetype index) const { return m_children[size_t(index)].get(); }
    // The sub-items as they stand now (a snapshot of the list, not of the items).
    QList<const BookmarkItem *> children() const;

    BookmarkItem *append(std::unique_ptr<BookmarkItem> item);
    // Removes every sub-item, deepest first and each level from its last item to its first;
    // no recursion, so any depth is safe.
    void clear();

    // Entries below this item, at every depth.
    qsizetype countDescendants() const;

private:
    BookmarkItem *m_parent = nullptr;
    bool m_madeAsFolder = false;
    std::vector<std::unique_ptr<BookmarkItem>> m_children;
};
