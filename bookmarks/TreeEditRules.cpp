/*
 * Turns a bookmark set into tree nodes and back, and inserts, copies and moves nodes in that tree.
 * The conversions and the subtree copy walk with a stack of their own, so deep nesting uses heap
 * memory and not the call stack. A node's picture index decides which entry it becomes and whether
 * a new neighbour goes before it or inside it. Inserting and dropping share one placement rule. A
 * drop copies the subtree to its new place and then deletes the original, so pointers into the
 * moved subtree do not survive it.
 */
#include "bookmarks/TreeEditRules.h"

#include "bookmarks/TreeNode.h"

#include <vector>

#include <QCoreApplication>

namespace {
// This file's words, in the language of the run.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(TreeEditRules)
};
} // namespace

namespace TreeEditRules {

namespace {

QString separatorText()
{
    return Texts::tr("区切り線");
}

// Before a link or separator, in its folder; else at the end of the folder or top node.
void place(TreeNode *node, TreeNode *by)
{
    // Taking by's own index pushes by down one: placed by a link at index 2, node gets index 2 and
    // the link 3. An item without a parent has no list to be inserted into here, so whatever its
    // picture it takes node as its last child.
    QTreeWidgetItem *parent = by->parent();
    if (by->ImageIndex() > TreeNode::FolderPicture && parent)
        parent->insertChild(parent->indexOfChild(by), node);
    else
        by->addChild(node);
}

} // namespace

TreeNode *createTopNode()
{
    return new TreeNode(TreeNode::TopPicture, Texts::tr("ブックマーク"));
}

void MenuToTree(TreeNode *parent, const BookmarkItem &menu)
{
    struct Level
    {
        const BookmarkItem *folder;
        TreeNode *node;
    };
    // Each level pairs a folder still to be read with the node that receives its entries. The last
    // folder pushed is filled first, which does not disturb the order shown, because a folder's
    // children are listed in full before they are added.
    std::vector<Level> pending{{&menu, parent}};
    while (!pending.empty()) {
        const Level level = pending.back();
        pending.pop_back();
        QList<QTreeWidgetItem *> children;
        children.reserve(level.folder->count());
        for (qsizetype i = 0; i < level.folder->count(); ++i) {
            const BookmarkItem *item = level.folder->child(i);
            switch (item->kind()) {
            case BookmarkItem::Kind::Folder: {
                auto *node = new TreeNode(TreeNode::FolderPicture, item->caption);
                // The folder's node is queued while empty; it is attached to its parent at the end
                // of this round and filled in a later one.
                pending.push_back({item, node});
                children.append(node);
                break;
            }
            case BookmarkItem::Kind::Separator:
                children.append(new TreeNode(TreeNode::SeparatorPicture, separatorText()));
                break;
            case BookmarkItem::Kind::Link: {
                auto *node = new TreeNode(TreeNode::LinkPicture, item->caption);
                node->Data = std::make_unique<BookmarkLink>();
                node->Data->URL = item->hint;
                node->Data->Title = item->caption;
                children.append(node);
                break;
            }
            }
        }
        level.node->addChildren(children);
    }
}

void TreeToMenu(const TreeNode *node, BookmarkItem &menu)
{
    struct Level
    {
        const TreeNode *node;
        BookmarkItem *folder;
    };
    std::vector<Level> pending{{node, &menu}};
    while (!pending.empty()) {
        const Level level = pending.back();
        pending.pop_back();
        for (int i = 0; i < level.node->childCount(); ++i) {
            const TreeNode *child = level.node->childNode(i);
            // childNode answers null for an item that is not a TreeNode.
            if (!child)
                continue;
            switch (child->ImageIndex()) {
            case TreeNode::FolderPicture: {
                BookmarkItem *folder =
                        level.folder->append(BookmarkItem::createFolder(child->text(0)));
                // The pointer is used after later siblings have been appended, so append must
                // answer an address that stays valid while the folder grows.
                pending.push_back({child, folder});
                break;
            }
            case TreeNode::LinkPicture: {
                // Only links built from the menu carry a record; a node without one keeps
                // an empty title and address rather than failing.
                const BookmarkLink *record = child->Data.get();
                level.folder->append(BookmarkItem::createLink(record ? record->Title : QString(),
                                                              record ? record->URL : QString()));
                break;
            }
            case TreeNode::SeparatorPicture:
                level.folder->append(BookmarkItem::createSeparator());
                break;
            default:
                break;
            }
        }
    }
}

void ClearMenuItems(BookmarkItem &item)
{
    item.clear();
}

TreeNode *insertNewNode(TreeNode *selected, int tag)
{
    if (tag < 1 || tag > 10 || !selected)
        return nullptr;
    const QString text = tag == TreeNode::FolderPicture ? Texts::tr("フォルダ")
            : tag == TreeNode::SeparatorPicture         ? separatorText()
                                                        : Texts::tr("アイテム");
    // The tag serves directly as the picture index, so tag 1 makes a node that TreeToMenu later
    // reads as a folder.
    auto *node = new TreeNode(tag, text);
    place(node, selected);
    return node;
}

bool canDelete(const TreeNode *node)
{
    return node && node->ImageIndex() != TreeNode::TopPicture;
}

bool isInside(const TreeNode *node, const TreeNode *ancestor)
{
    // The walk starts at the parent, so a node does not count as inside itself. A null node or a
    // null ancestor gives false.
    for (const QTreeWidgetItem *item = node ? node->parent() : nullptr; item; item = item->parent()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

bool acceptsDrop(const TreeNode *moved, const TreeNode *target)
{
    if (!moved)
        return false;
    // Looser than dropNode: empty space and the moved node itself are accepted here, and dropping
    // there changes nothing.
    return !target || !isInside(target, moved);
}

TreeNode *dropNode(TreeNode *moved, TreeNode *target)
{
    // A drop inside the moved subtree would delete the copy with the original.
    if (!moved || !target || target == moved || isInside(target, moved))
        return nullptr;
    // Built apart from the tree and then put in place: the tree reports one insertion.
    auto *node = new TreeNode(moved->ImageIndex(), moved->text(0));
    CopySubTree(moved, node);
    // The target's index is taken while the original is still in the tree, and deleting it closes
    // the gap. With A, B, C and A dropped on C, the list becomes A, B, copy, C and then B, copy,
    // C.
    place(node, target);
    // Deleting an item also takes it out of its parent and deletes its children, so this has to
    // come after the copy has taken over the records.
    delete moved;
    return node;
}

void CopySubTree(TreeNode *source, TreeNode *target)
{
    std::vector<std::pair<TreeNode *, TreeNode *>> pending{{source, target}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        // Texts, pictures, flags and the other display states; not the expansion.
        static_cast<QTreeWidgetItem &>(*to) = static_cast<const QTreeWidgetItem &>(*from);
        // Text and picture live in TreeNode's own members, which the base class assignment does
        // not reach.
        to->setText(0, from->text(0));
        to->setImageIndex(from->ImageIndex());
        // The source keeps its nodes but loses its records, so afterwards it is fit only for
        // deletion.
        to->Data = std::move(from->Data);
        QList<QTreeWidgetItem *> children;
        children.reserve(from->childCount());
        for (int i = 0; i < from->childCount(); ++i) {
            TreeNode *child = from->childNode(i);
            if (!child)
                continue;
            auto *copy = new TreeNode(child->ImageIndex(), child->text(0));
            children.append(copy);
            pending.push_back({child, copy});
        }
        to->addChildren(children);
    }
}

} // namespace TreeEditRules
