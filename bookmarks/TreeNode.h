#pragma once

#include "bookmarks/BookmarkLink.h"

#include <QTreeWidgetItem>
#include <memory>

// A node of the bookmark editor's tree. Its kind is its picture: 0 the top node, 1 a
// folder, 2 a link (which carries a record of its own: URL and Title), 3 a separator.
class TreeNode : public QTreeWidgetItem
{
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;
    enum Picture { TopPicture = 0, FolderPicture = 1, LinkPicture = 2, SeparatorPicture = 3 };

    TreeNode(int imageIndex, const QString &text);

    int ImageIndex() const { return m_imageIndex; }
    int SelectedIndex() const { return m_selectedIndex; }
    // Sets the picture and the selected-state picture alike.
    void setImageIndex(int index);

    std::unique_ptr<BookmarkLink> Data;

    TreeNode *parentNode() const { return cast(parent()); }
    TreeNode *childNode(int index) const { return cast(child(index)); }
    static TreeNode *cast(QTreeWidgetItem *item);

    // The editor's own pictures (its ImageList1): star, folder, globe, horizontal line.
    static const QList<QPixmap> &pictures();

    // The text and the picture are kept here rather than in the item's value list: a tree
    // of many thousand nodes is built much faster.
    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

private:
    QString m_text;
    int m_imageIndex = -1;
    int m_selectedIndex = -1;
};
