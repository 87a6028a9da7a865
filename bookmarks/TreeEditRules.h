#pragma once

#include "bookmarks/BookmarkItem.h"

class TreeNode;

// The bookmark editor's algorithms over its tree of nodes, free of the window so that
// they can be run on a tree directly. None of them recurses: any depth is safe.
namespace TreeEditRules {

// The tree's single root: "ブックマーク" with the star.
TreeNode *createTopNode();

// Appends one node per entry of menu below parent, folders with their content.
void MenuToTree(TreeNode *parent, const BookmarkItem &menu);
// Appends one entry per child of node to menu by the child's picture; a node of any other
// picture is left out with everything below it. A link takes its record's title, not the
// node's (possibly renamed) text.
void TreeToMenu(const TreeNode *node, BookmarkItem &menu);
// Removes all of item's entries.
void ClearMenuItems(BookmarkItem &item);

// A new node of kind tag (1 folder "フォルダ", 3 separator "区切り線", other 1..10
// "アイテム") placed by the selected node: before a link or separator, at the end of the
// top node or of a folder. Null, and nothing changed, without a selection or for a tag
// outside 1..10.
TreeNode *insertNewNode(TreeNode *selected, int tag);

// Everything but the top node can be deleted.
bool canDelete(const TreeNode *node);

// True when node lies strictly below ancestor.
bool isInside(const TreeNode *node, const TreeNode *ancestor);
// Whether moved may be dropped on target (null: nothing under the pointer).
bool acceptsDrop(const TreeNode *moved, const TreeNode *target);
// Moves moved (with its subtree) before a link or separator target, or to the end of a
// folder or the top node. Answers the node that took its place, or null when nothing was
// done (no target, the moved node itself, or a target inside the moved subtree).
TreeNode *dropNode(TreeNode *moved, TreeNode *target);
// Gives target the source's text, record, pictures and other display states, and copies
// the source's children below it (records move with them; all collapsed).
void CopySubTree(TreeNode *source, TreeNode *target);

} // namespace TreeEditRules
