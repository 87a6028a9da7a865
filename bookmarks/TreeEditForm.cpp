/*
 * Lets the user edit the bookmarks as a tree of nodes separate from the set: MenuToTree() fills
 * the view from a set and TreeToMenu() builds a new set from the view. OK and Cancel only end the
 * dialog as accepted or rejected; whoever opened it must fetch the result with TreeToMenu(). Menu,
 * Delete key and drag handlers find the nodes concerned and leave it to TreeEditRules what may be
 * inserted, deleted or dropped. The selected node is the state they share: it is the place for a
 * new node, the one to delete and the one being dragged.
 */
#include "bookmarks/TreeEditForm.h"

#include "bookmarks/BookmarkItem.h"
#include "bookmarks/BookmarkTreeWidget.h"
#include "bookmarks/TreeEditRules.h"
#include "bookmarks/TreeNode.h"
#include "resources/ImageList.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeView>

TTreeForm1::TTreeForm1(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TreeForm1"));
    setWindowTitle(tr("ブックマークの編集"));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    setFont(font);
    createControls();
    createPopupMenu();
    // resizeEvent() moves the tree and both buttons, so they must exist before the dialog gets a
    // size.
    resize(587, 405);
    FormCreate();
}

TTreeForm1::~TTreeForm1() = default;

void TTreeForm1::createControls()
{
    ImageList1 = new ImageList(QStringLiteral("ImageList1"), TreeNode::pictures(), this);

    TreeView1 = new BookmarkTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setGeometry(0, 0, 589, 367);
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setIndentation(20);
    TreeView1->setIconSize(QSize(16, 16));
    // Spares the view from measuring each row, which matters for a large set.
    TreeView1->setUniformRowHeights(true);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->setEditTriggers(QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::SelectedClicked);
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TreeView1, &BookmarkTreeWidget::dragOver, this,
            [this](QObject *source, const QPoint &pos, bool &accept) {
                TreeView1DragOver(TreeView1, source, pos.x(), pos.y(), accept);
            });
    connect(TreeView1, &BookmarkTreeWidget::dropped, this,
            [this](QObject *source, const QPoint &pos) {
                TreeView1DragDrop(TreeView1, source, pos.x(), pos.y());
            });

    Button2 = new QPushButton(QStringLiteral("OK"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(396, 373, 75, 25);
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    Button1 = new QPushButton(tr("キャンセル"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(492, 373, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

void TTreeForm1::createPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addMenu(tr("新規追加"));
    N1->setObjectName(QStringLiteral("N1"));
    Folder2 = N1->addAction(tr("フォルダ"));
    Folder2->setObjectName(QStringLiteral("Folder2"));
    // Item11Click() reads this tag to know what to insert: 1 from the folder entry, 3 from the
    // separator entry.
    Folder2->setProperty("tag", 1);
    N2 = N1->addAction(tr("区切り線"));
    N2->setObjectName(QStringLiteral("N2"));
    N2->setProperty("tag", 3);
    Delete1 = PopupMenu1->addAction(tr("削除"));
    Delete1->setObjectName(QStringLiteral("Delete1"));
    connect(Folder2, &QAction::triggered, this, [this] { Item11Click(Folder2); });
    connect(N2, &QAction::triggered, this, [this] { Item11Click(N2); });
    connect(Delete1, &QAction::triggered, this, [this] { Delete1Click(Delete1); });
}

void TTreeForm1::FormCreate()
{
    // Delete on the tree (not while a caption is edited) asks as the menu's entry does.
    auto *deleteKey = new QShortcut(QKeySequence::Delete, TreeView1, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, [this] { Delete1Click(Delete1); });
    // A scroll area gives this position in its viewport's coordinates, so the viewport must do the
    // mapping.
    connect(TreeView1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(pos));
    });
}

void TTreeForm1::resizeEvent(QResizeEvent *event)
{
    // The tree keeps its distance to all four edges, the buttons to the right and bottom.
    const int w = event->size().width();
    const int h = event->size().height();
    // At the initial 587 by 405 this gives the tree 589 by 367 and puts the buttons at x 396 and
    // 492, y 373, the same places createControls() sets.
    TreeView1->setGeometry(0, 0, w + 2, h - 38);
    Button2->move(w - 191, h - 32);
    Button1->move(w - 95, h - 32);
    QDialog::resizeEvent(event);
}

// Replaces whatever the view held; clear() deletes the former nodes, so pointers to them must not
// be kept.
void TTreeForm1::MenuToTree(const BookmarkItem &menu)
{
    TreeView1->clear();
    TreeNode *top = TreeEditRules::createTopNode();
    // Filled before it joins the view, which then takes the whole tree at once.
    TreeEditRules::MenuToTree(top, menu);
    // From here on the view owns the node and all below it.
    TreeView1->addTopLevelItem(top);
    top->setExpanded(false);
}

// The result is a tree of its own that the caller owns. A view without a top node gives an empty
// root, not null.
std::unique_ptr<BookmarkItem> TTreeForm1::TreeToMenu() const
{
    auto root = std::make_unique<BookmarkItem>();
    if (TreeNode *top = topNode())
        TreeEditRules::TreeToMenu(top, *root);
    return root;
}

TreeNode *TTreeForm1::topNode() const
{
    return TreeNode::cast(TreeView1->topLevelItem(0));
}

// The view allows a single selection, so the first item is the only one.
TreeNode *TTreeForm1::selectedNode() const
{
    const QList<QTreeWidgetItem *> selected = TreeView1->selectedItems();
    return selected.isEmpty() ? nullptr : TreeNode::cast(selected.first());
}

// A node just inserted or dropped may lie in closed folders, so every ancestor is opened first.
// The node must not be null and must already be in the view.
void TTreeForm1::select(TreeNode *node)
{
    for (QTreeWidgetItem *parent = node->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    TreeView1->setCurrentItem(node);
    TreeView1->scrollToItem(node);
}

void TTreeForm1::Item11Click(QObject *Sender)
{
    // Without a sender the tag is 0, and the rules decide what comes of it.
    const int tag = Sender ? Sender->property("tag").toInt() : 0;
    // Painting waits until the node is inserted, its folders are open and the view has scrolled,
    // so the steps show as one change.
    TreeView1->setUpdatesEnabled(false);
    // A null answer means that nothing was inserted, and the selection stays as it was.
    if (TreeNode *node = TreeEditRules::insertNewNode(selectedNode(), tag))
        select(node);
    TreeView1->setUpdatesEnabled(true);
}

void TTreeForm1::Delete1Click(QObject *)
{
    TreeNode *node = selectedNode();
    // Asked with null when nothing is selected, and must refuse it, because the node's caption is
    // read next.
    if (!TreeEditRules::canDelete(node))
        return;
    QMessageBox box(QMessageBox::Question, tr("確認"),
                    tr("%1を削除してもよろしいですか？").arg(node->text(0)),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    // Deleting the item also takes it out of the tree, together with everything below it.
    if (box.exec() == QMessageBox::Ok)
        delete node;
}

void TTreeForm1::TreeView1DragOver(QObject *, QObject *Source, int X, int Y, bool &Accept)
{
    // The event does not name the dragged node; the selected one stands for it, so the selection
    // must not change during a drag.
    TreeNode *moved = selectedNode();
    if (!qobject_cast<QTreeView *>(Source) || !moved) {
        Accept = false;
        return;
    }
    // Null over the empty area below the rows, which acceptsDrop() has to judge as well.
    TreeNode *target = TreeNode::cast(TreeView1->itemAt(X, Y));
    if (target && target->childCount() > 0)
        target->setExpanded(true); // folders open while the pointer rests on them
    Accept = TreeEditRules::acceptsDrop(moved, target);
}

void TTreeForm1::TreeView1DragDrop(QObject *, QObject *Source, int X, int Y)
{
    if (!qobject_cast<QTreeView *>(Source))
        return;
    TreeNode *moved = selectedNode();
    // Looked up again from the drop position; nothing is remembered from the drag-over calls.
    TreeNode *target = TreeNode::cast(TreeView1->itemAt(X, Y));
    TreeView1->setUpdatesEnabled(false);
    // The node to select is the one dropNode() returns, not the pointer held from before; with
    // null the selection is left alone.
    if (TreeNode *node = TreeEditRules::dropNode(moved, target))
        select(node);
    TreeView1->setUpdatesEnabled(true);
}
