// The bookmark editor: its algorithms on a tree, the window, and the editing command.
#include "app/MainUnit.h"
#include "bookmarks/BookmarkFile.h"
#include "bookmarks/BookmarkStore.h"
#include "bookmarks/BookmarkTreeWidget.h"
#include "bookmarks/TreeEditForm.h"
#include "bookmarks/TreeEditRules.h"
#include "bookmarks/TreeNode.h"
#include "platform/SaveWorker.h"
#include "resources/ImageList.h"
#include "tests/BookmarkFixtures.h"
#include "tests/BookmarkOutline.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace TestSupport;
using namespace BookmarkFixtures;
using namespace TreeEditRules;

namespace {

// "T:" top, "F:" folder, "L:text|title|address" link, "S:" separator, "?:" other; two
// spaces per level.
QStringList treeOutline(const QTreeWidgetItem *node, int level = 0)
{
    // The result is in depth-first order with each parent ahead of its children, so two trees
    // compare equal only if captions, kinds, order and nesting all agree.
    QStringList lines;
    // The cast is there because TreeNode::cast takes a non-const item; the node is only read.
    const TreeNode *tree = TreeNode::cast(const_cast<QTreeWidgetItem *>(node));
    const QString indent(2 * level, QLatin1Char(' '));
    switch (tree->ImageIndex()) {
    case TreeNode::TopPicture: lines.append(indent + "T:" + tree->text(0)); break;
    case TreeNode::FolderPicture: lines.append(indent + "F:" + tree->text(0)); break;
    case TreeNode::LinkPicture:
        lines.append(indent + "L:" + tree->text(0) + '|'
                     + (tree->Data ? tree->Data->Title + '|' + tree->Data->URL : QString("-")));
        break;
    case TreeNode::SeparatorPicture: lines.append(indent + "S:" + tree->text(0)); break;
    default: lines.append(indent + "?:" + tree->text(0)); break;
    }
    for (int i = 0; i < node->childCount(); ++i)
        lines += treeOutline(node->child(i), level + 1);
    return lines;
}

// top
//   F:Folder            (0)
//     L:In              (0,0)
//     F:Sub             (0,1)
//       L:Deep          (0,1,0)
//   L:Link              (1)
//   S:区切り線           (2)
//   L:Last              (3)
std::unique_ptr<BookmarkItem> sampleSet()
{
    // The indices in the sketch above are the paths the tests pass to node(); adding or reordering
    // entries here shifts them, along with SampleOutline and the data rows.
    auto root = std::make_unique<BookmarkItem>();
    BookmarkItem *folder = root->append(BookmarkItem::createFolder("Folder"));
    folder->append(BookmarkItem::createLink("In", "http://in/"));
    folder->append(BookmarkItem::createFolder("Sub"))
            ->append(BookmarkItem::createLink("Deep", "http://deep/"));
    root->append(BookmarkItem::createLink("Link", "http://link/"));
    root->append(BookmarkItem::createSeparator());
    root->append(BookmarkItem::createLink("Last", "http://last/"));
    return root;
}

std::unique_ptr<TreeNode> sampleTree()
{
    // The set is a temporary that dies at the end of the MenuToTree statement, so the nodes must
    // hold records of their own and not point into the set.
    std::unique_ptr<TreeNode> top(createTopNode());
    MenuToTree(top.get(), *sampleSet());
    return top;
}

// This is the eight-line outline of sampleTree(), top node included. Tests compare with it to show
// that nothing changed, and take its size as the base count.
const QStringList SampleOutline{
        "T:ブックマーク",       "  F:Folder",  "    L:In|In|http://in/",
        "    F:Sub",         "      L:Deep|Deep|http://deep/",
        "  L:Link|Link|http://link/", "  S:区切り線", "  L:Last|Last|http://last/"};

using Path = QList<int>;

} // namespace

// The tests go from the tree rules on a bare tree, through the editor window and its handlers, to
// the editing command in a full browser window. Each test builds its own tree or window, so none
// depends on what another left behind.
class BookmarkEditorTest : public QObject
{
    Q_OBJECT

    TreeNode *node(TreeNode *top, const Path &path)
    {
        // Walks one child index per level: {} is the top node and {0, 1, 0} is "Deep". Each index
        // must exist, because child() returns null outside its range and the next step would
        // dereference it. Paths also go stale after an insertion, a move or a deletion.
        QTreeWidgetItem *item = top;
        for (int index : path)
            item = item->child(index);
        return TreeNode::cast(item);
    }

    // Runs body once the modal editor is up, then leaves it with the given button.
    static void whenEditorOpens(std::function<void(TTreeForm1 *)> body, const char *button)
    {
        // Must be called before the editor is opened, since opening it blocks the caller; the
        // timer then fires inside the editor's own event loop. The body is captured by value
        // because this function has returned by that time.
        QTimer::singleShot(50, qApp, [body, button] {
            auto *editor = qobject_cast<TTreeForm1 *>(QApplication::activeModalWidget());
            // Not open yet, so it tries again in another 50 ms.
            if (!editor)
                return whenEditorOpens(body, button);
            body(editor);
            // Clicking the button ends the modal loop and lets the blocked caller go on. With a
            // null button the body itself has to close the editor.
            if (button)
                QTest::mouseClick(editor->findChild<QPushButton *>(button), Qt::LeftButton);
        });
    }

    static void answerBox(QMessageBox::StandardButton answer, QString *text)
    {
        // Works like whenEditorOpens: arm it before the call that shows the box. The string behind
        // text must stay alive until the box has been answered, because it is written from the
        // timer.
        QTimer::singleShot(50, qApp, [answer, text] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return answerBox(answer, text);
            *text = box->text();
            // The text is copied before this click because the click ends the box.
            box->button(answer)->click();
        });
    }

private slots:
    // Qt Test runs init() before each test function and each data row, so settings stored by one
    // cannot influence the next.
    void init() { clearSettings(); }

    void menuToTreeFollowsTheClassificationRule()
    {
        auto top = sampleTree();
        // The expected outline also pins the caption of a separator, which comes from the
        // conversion, as the set's separator is created without a title.
        QCOMPARE(treeOutline(top.get()), SampleOutline);
        QCOMPARE(node(top.get(), {0})->SelectedIndex(), int(TreeNode::FolderPicture));
        QVERIFY(!node(top.get(), {1})->icon(0).isNull());
    }

    void okWithoutChangesGivesTheSameSet()
    {
        auto set = sampleSet();
        set->append(BookmarkItem::createFolder("Empty"));
        // A link whose title is "-" turns into a separator node, although it has an address.
        set->append(BookmarkItem::createLink("-", "http://dash/"));
        std::unique_ptr<TreeNode> top(createTopNode());
        MenuToTree(top.get(), *set);
        // mid(8) skips the eight lines of the sample and leaves the two entries appended above.
        QCOMPARE(treeOutline(top.get()).mid(8), (QStringList{"  F:Empty", "  S:区切り線"}));
        BookmarkItem rebuilt;
        TreeToMenu(top.get(), rebuilt);
        // The same entries: the empty folder stays a folder.
        QStringList expected = outline(*sampleSet());
        expected += QStringList{"F:Empty", "-"};
        QCOMPARE(outline(rebuilt), expected);
        // Equal outlines could still hide a difference in what is saved, so the written forms are
        // compared too.
        QCOMPARE(BookmarkFile::write(rebuilt), BookmarkFile::write(*set));
    }

    // The three renames show where TreeToMenu looks: a folder takes the new caption, a link keeps
    // the title of its record, and a separator stays "-" whatever its caption says.
    void treeToMenuTakesFoldersByTextAndLinksByRecord()
    {
        auto top = sampleTree();
        node(top.get(), {0})->setText(0, "Renamed folder");
        node(top.get(), {1})->setText(0, "Renamed link");
        node(top.get(), {2})->setText(0, "Renamed separator");
        // A picture index of 7 is none of the known kinds. Neither this node nor the link placed
        // below it appears in the result, so an unknown node drops its whole subtree.
        top->addChild(new TreeNode(7, "other picture"));
        node(top.get(), {4})->addChild(new TreeNode(TreeNode::LinkPicture, "below it"));
        // A link node without a record still yields an entry, with empty title and address, hence
        // the "L:|" expected below.
        top->addChild(new TreeNode(TreeNode::LinkPicture, "no record"));
        top->addChild(new TreeNode(TreeNode::FolderPicture, "new empty"));
        BookmarkItem menu;
        TreeToMenu(top.get(), menu);
        QCOMPARE(outline(menu),
                 (QStringList{"F:Renamed folder", "  L:In|http://in/", "  F:Sub",
                              "    L:Deep|http://deep/", "L:Link|http://link/", "-",
                              "L:Last|http://last/", "L:|", "F:new empty"}));
        ClearMenuItems(menu);
        QVERIFY(menu.isEmpty());
    }

    // The column "placed" is the path of the new node after insertion. On the top node or a folder
    // it becomes the last child: Folder holds {0, 0} and {0, 1}, so the new one is {0, 2}. On a
    // link or separator it goes in front and takes over the selected node's path.
    void newNodePlacement_data()
    {
        QTest::addColumn<Path>("selected");
        QTest::addColumn<int>("tag");
        QTest::addColumn<Path>("placed");
        QTest::newRow("folder on the top node") << Path{} << 1 << Path{4};
        QTest::newRow("folder on a folder") << Path{0} << 1 << Path{0, 2};
        QTest::newRow("folder on an inner folder") << Path{0, 1} << 1 << Path{0, 1, 1};
        QTest::newRow("folder on a link") << Path{1} << 1 << Path{1};
        QTest::newRow("folder on an inner link") << Path{0, 1, 0} << 1 << Path{0, 1, 0};
        QTest::newRow("folder on a separator") << Path{2} << 1 << Path{2};
        QTest::newRow("separator on the top node") << Path{} << 3 << Path{4};
        QTest::newRow("separator on a folder") << Path{0} << 3 << Path{0, 2};
        QTest::newRow("separator on a link") << Path{0, 0} << 3 << Path{0, 0};
        // A tag other than 1 and 3 still creates a node, with a general caption; placement follows
        // the same rule.
        QTest::newRow("other tag") << Path{} << 5 << Path{4};
    }

    void newNodePlacement()
    {
        QFETCH(Path, selected);
        QFETCH(int, tag);
        QFETCH(Path, placed);
        auto top = sampleTree();
        // Kept as a pointer because the path may name the new node once it has been inserted.
        TreeNode *chosen = node(top.get(), selected);
        const QStringList before = treeOutline(chosen);
        TreeNode *created = insertNewNode(chosen, tag);
        QVERIFY(created);
        // Compares the node pointers, so a node that merely looks the same in that place would not
        // pass.
        QCOMPARE(node(top.get(), placed), created);
        // The tag serves directly as the picture index, which is what decides the kind of the node
        // from then on.
        QCOMPARE(created->ImageIndex(), tag);
        QCOMPARE(created->SelectedIndex(), tag);
        QCOMPARE(created->text(0), tag == 1 ? QStringLiteral("フォルダ")
                         : tag == 3      ? QStringLiteral("区切り線")
                                         : QStringLiteral("アイテム"));
        QCOMPARE(created->childCount(), 0);
        QCOMPARE(treeOutline(top.get()).size(), SampleOutline.size() + 1);
        // A top node or folder now contains the created node, so its outline has grown by a line
        // and cannot equal the earlier one. The check is therefore limited to the kinds that get
        // the new node in front of them.
        if (chosen != top.get() && chosen->ImageIndex() > 1)
            QCOMPARE(treeOutline(chosen), before); // the selected node moved down, unchanged
    }

    // Tags 0 and 11 are refused, while the rows above show 1, 3 and 5 accepted. A refusal returns
    // null and must leave the tree as it was.
    void newNodeNeedsASelectionAndAKnownTag()
    {
        auto top = sampleTree();
        QVERIFY(!insertNewNode(nullptr, 1));
        QVERIFY(!insertNewNode(top.get(), 0));
        QVERIFY(!insertNewNode(top.get(), 11));
        QCOMPARE(treeOutline(top.get()), SampleOutline);
    }

    // A target is refused if it lies anywhere below the moved node, since the node would end up
    // inside itself; the top node cannot be moved onto another node at all. A node over itself is
    // accepted here, and it is dropNode that then does nothing.
    void dragOver_data()
    {
        QTest::addColumn<Path>("moved");
        QTest::addColumn<Path>("target");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("folder over its child") << Path{0} << Path{0, 0} << false;
        QTest::newRow("folder over its grandchild") << Path{0} << Path{0, 1, 0} << false;
        QTest::newRow("folder over its inner folder") << Path{0} << Path{0, 1} << false;
        QTest::newRow("top over anything") << Path{} << Path{1} << false;
        QTest::newRow("folder over itself") << Path{0} << Path{0} << true;
        QTest::newRow("folder over a sibling") << Path{0} << Path{3} << true;
        QTest::newRow("inner link over its folder") << Path{0, 1, 0} << Path{0} << true;
        QTest::newRow("link over the top node") << Path{1} << Path{} << true;
    }

    void dragOver()
    {
        QFETCH(Path, moved);
        QFETCH(Path, target);
        QFETCH(bool, accepted);
        auto top = sampleTree();
        QCOMPARE(acceptsDrop(node(top.get(), moved), node(top.get(), target)), accepted);
        // This runs for every row, so empty space is accepted even for the top node, which is
        // refused over "Link".
        QVERIFY(acceptsDrop(node(top.get(), moved), nullptr)); // empty space
        QVERIFY(!acceptsDrop(nullptr, node(top.get(), target)));
    }

    // Both paths refer to the tree before the move. A drop on a link or separator inserts before
    // it, and a drop on a folder or the top node appends as its last child.
    void drop_data()
    {
        QTest::addColumn<Path>("moved");
        QTest::addColumn<Path>("target");
        QTest::addColumn<QStringList>("result"); // empty: unchanged
        QTest::newRow("link before a link")
                << Path{3} << Path{1}
                << QStringList{"T:ブックマーク", "  F:Folder", "    L:In|In|http://in/", "    F:Sub",
                               "      L:Deep|Deep|http://deep/", "  L:Last|Last|http://last/",
                               "  L:Link|Link|http://link/", "  S:区切り線"};
        // Taking Folder out of index 0 shifts the separator from 2 to 1, so Folder must land at 1.
        // Using the old index 2 would put it after the separator.
        QTest::newRow("folder before a separator")
                << Path{0} << Path{2}
                << QStringList{"T:ブックマーク", "  L:Link|Link|http://link/", "  F:Folder",
                               "    L:In|In|http://in/", "    F:Sub",
                               "      L:Deep|Deep|http://deep/", "  S:区切り線",
                               "  L:Last|Last|http://last/"};
        QTest::newRow("separator into a folder")
                << Path{2} << Path{0, 1}
                << QStringList{"T:ブックマーク", "  F:Folder", "    L:In|In|http://in/", "    F:Sub",
                               "      L:Deep|Deep|http://deep/", "      S:区切り線",
                               "  L:Link|Link|http://link/", "  L:Last|Last|http://last/"};
        QTest::newRow("inner link onto the top node")
                << Path{0, 1, 0} << Path{}
                << QStringList{"T:ブックマーク", "  F:Folder", "    L:In|In|http://in/", "    F:Sub",
                               "  L:Link|Link|http://link/", "  S:区切り線",
                               "  L:Last|Last|http://last/", "  L:Deep|Deep|http://deep/"};
        // The folder is already the parent, so this only reorders: "In" goes from first child to
        // last, behind "Sub".
        QTest::newRow("inner link onto its own folder")
                << Path{0, 0} << Path{0}
                << QStringList{"T:ブックマーク", "  F:Folder", "    F:Sub",
                               "      L:Deep|Deep|http://deep/", "    L:In|In|http://in/",
                               "  L:Link|Link|http://link/", "  S:区切り線",
                               "  L:Last|Last|http://last/"};
        // "Link" already stands right before the separator. The move is carried out and returns a
        // node, but the outline comes out the same, unlike the three rows below, where nothing is
        // moved.
        QTest::newRow("onto the entry that follows") << Path{1} << Path{2} << QStringList();
        QTest::newRow("onto itself") << Path{0} << Path{0} << QStringList();
        QTest::newRow("into its own subtree") << Path{0} << Path{0, 1} << QStringList();
        QTest::newRow("the top node") << Path{} << Path{1} << QStringList();
    }

    void drop()
    {
        QFETCH(Path, moved);
        QFETCH(Path, target);
        QFETCH(QStringList, result);
        auto top = sampleTree();
        TreeNode *source = node(top.get(), moved);
        // Remembered as a plain address, to prove later that the very same record was handed over
        // and not a copy of it.
        const BookmarkLink *record = source->Data.get();
        const QStringList subtree = treeOutline(source);
        // The test goes on with the returned node and leaves source alone from here, since a move
        // may replace the node object.
        TreeNode *placed = dropNode(source, node(top.get(), target));
        // An empty result stands for two cases, a refused drop and a move without visible effect,
        // so this row is told apart by its name.
        const bool followsTheMoved = QTest::currentDataTag() == QByteArray("onto the entry that follows");
        if (result.isEmpty() && !followsTheMoved) {
            QVERIFY(!placed);
            QCOMPARE(treeOutline(top.get()), SampleOutline);
            return;
        }
        QVERIFY(placed);
        QCOMPARE(treeOutline(top.get()), followsTheMoved ? SampleOutline : result);
        QCOMPARE(treeOutline(placed).join('\n').trimmed(), subtree.join('\n').trimmed());
        QCOMPARE(placed->Data.get(), record); // the record moved with the node
        QVERIFY(!placed->isExpanded());
        // A null target moves nothing, even though acceptsDrop accepts empty space.
        QVERIFY(!dropNode(placed, nullptr));
    }

    void copySubTreeCopiesStatesButNotExpansion()
    {
        auto top = sampleTree();
        TreeNode *folder = node(top.get(), {0});
        folder->setExpanded(true);
        folder->setToolTip(0, "tip");
        // Has to be taken before the copy, because CopySubTree takes the records out of the source
        // nodes.
        const QStringList before = treeOutline(folder);
        TreeNode copy(TreeNode::FolderPicture, folder->text(0));
        CopySubTree(folder, &copy);
        QCOMPARE(treeOutline(&copy), before);
        QVERIFY(!copy.isExpanded());
        QCOMPARE(copy.toolTip(0), QStringLiteral("tip"));
        QCOMPARE(treeOutline(copy.child(0)), QStringList{"L:In|In|http://in/"});
        // After copying, "In" in the source would print as "L:In|-". The source is thus fit only
        // to be discarded, and the copy owns the records.
        QVERIFY(!node(top.get(), {0, 0})->Data); // records went to the copy
    }

    void editorWindow()
    {
        TTreeForm1 editor(nullptr);
        QCOMPARE(editor.windowTitle(), QStringLiteral("ブックマークの編集"));
        QCOMPARE(editor.size(), QSize(587, 405));
        // The tree is 589 wide in a window of 587, so its right edge lies 2 pixels outside; the
        // resize below keeps that overlap.
        QCOMPARE(editor.TreeView1->geometry(), QRect(0, 0, 589, 367));
        QCOMPARE(editor.Button2->geometry(), QRect(396, 373, 75, 25));
        QCOMPARE(editor.Button1->geometry(), QRect(492, 373, 75, 25));
        QCOMPARE(editor.Button2->text(), QStringLiteral("OK"));
        QCOMPARE(editor.Button1->text(), QStringLiteral("キャンセル"));
        QCOMPARE(editor.TreeView1->indentation(), 20);
        QCOMPARE(editor.ImageList1->count(), 4);
        QCOMPARE(editor.N1->title(), QStringLiteral("新規追加"));
        QCOMPARE(editor.Folder2->text(), QStringLiteral("フォルダ"));
        QCOMPARE(editor.Folder2->property("tag").toInt(), 1);
        QCOMPARE(editor.N2->text(), QStringLiteral("区切り線"));
        QCOMPARE(editor.N2->property("tag").toInt(), 3);
        QCOMPARE(editor.Delete1->text(), QStringLiteral("削除"));
        // The order matters: okRebuildsTheMenuCancelLeavesIt reaches the submenu by pressing Down
        // once in this menu.
        QCOMPARE(editor.PopupMenu1->actions(), (QList<QAction *>{editor.N1->menuAction(), editor.Delete1}));

        // Anchors: the tree follows all edges, the buttons the right and bottom.
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // The window grows by 213 by 195. The tree takes that as size, 589 + 213 = 802 and 367 +
        // 195 = 562, while the buttons take it as position, 396 + 213 = 609 and 373 + 195 = 568.
        editor.resize(800, 600);
        // Retried because the window system may apply a new size later than the call.
        QTRY_COMPARE(editor.size(), QSize(800, 600));
        QCOMPARE(editor.TreeView1->geometry(), QRect(0, 0, 802, 562));
        QCOMPARE(editor.Button2->geometry(), QRect(609, 568, 75, 25));
        QCOMPARE(editor.Button1->geometry(), QRect(705, 568, 75, 25));

        editor.MenuToTree(*sampleSet());
        QCOMPARE(editor.TreeView1->topLevelItemCount(), 1);
        // The form leaves the top node collapsed, which is why tests that need the position of a
        // node below it expand it first.
        QVERIFY(!editor.topNode()->isExpanded());
        QCOMPARE(treeOutline(editor.topNode()), SampleOutline);
    }

    void formCommandsActOnTheSelection()
    {
        TTreeForm1 editor(nullptr);
        editor.MenuToTree(*sampleSet());
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        TreeNode *top = editor.topNode();

        editor.TreeView1->clearSelection();
        editor.Item11Click(editor.Folder2); // nothing selected: nothing happens
        QCOMPARE(treeOutline(top), SampleOutline);

        // This is "Deep", two levels down in collapsed folders. The new separator takes its path
        // and becomes the selection.
        editor.TreeView1->setCurrentItem(node(top, {0, 1, 0}));
        editor.Item11Click(editor.N2);
        QCOMPARE(editor.selectedNode(), node(top, {0, 1, 0}));
        QCOMPARE(editor.selectedNode()->text(0), QStringLiteral("区切り線"));
        // Both folders above have to be open, or the new selected node would be out of sight.
        QVERIFY(node(top, {0})->isExpanded() && node(top, {0, 1})->isExpanded());

        // Delete asks first; Cancel keeps, OK deletes the folder with all it holds.
        QString question;
        editor.TreeView1->setCurrentItem(node(top, {0}));
        // Armed first, because Delete1Click does not return until its box has been answered.
        answerBox(QMessageBox::Cancel, &question);
        editor.Delete1Click(editor.Delete1);
        QCOMPARE(question, QStringLiteral("Folderを削除してもよろしいですか？"));
        QCOMPARE(node(top, {0})->text(0), QStringLiteral("Folder"));
        answerBox(QMessageBox::Ok, &question);
        editor.Delete1Click(editor.Delete1);
        QCOMPARE(treeOutline(top), (QStringList{"T:ブックマーク", "  L:Link|Link|http://link/",
                                                "  S:区切り線", "  L:Last|Last|http://last/"}));

        // The top node is never deleted, and no question is asked.
        editor.TreeView1->setCurrentItem(top);
        // No answer is armed here, so a question would leave the test waiting in a modal box.
        editor.Delete1Click(editor.Delete1);
        QCOMPARE(editor.TreeView1->topLevelItemCount(), 1);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The Delete key on the tree asks as the menu's entry does; while a caption is edited
    // it deletes characters. A link shows its address as its tooltip.
    void deleteKeyAndLinkTooltips()
    {
        TTreeForm1 editor(nullptr);
        editor.MenuToTree(*sampleSet());
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        TreeNode *top = editor.topNode();
        for (TreeNode *link : {node(top, {1}), node(top, {3})})
            QCOMPARE(link->data(0, Qt::ToolTipRole).toString(), link->Data->URL);
        // Checks that the tooltip data is unset, not merely an empty string.
        QVERIFY(!node(top, {0})->data(0, Qt::ToolTipRole).isValid());

        // Key handling depends on the active window and the focus, so both are settled before a
        // key is sent.
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        editor.TreeView1->setFocus();
        editor.TreeView1->setCurrentItem(node(top, {1}));
        QString question;
        answerBox(QMessageBox::Ok, &question);
        pressKey(&editor, Qt::Key_Delete);
        // The retrying comparison runs the event loop, which gives the timer of answerBox the
        // chance to find the box and answer it.
        QTRY_COMPARE(question, QStringLiteral("Linkを削除してもよろしいですか？"));
        QTRY_COMPARE(top->childCount(), 3);

        // Editing a caption: Delete takes the character after the cursor. (The offscreen
        // platform leaves the closed box the active window.)
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        // With "Link" gone, the top node holds Folder, the separator and "Last", so {2} is now
        // "Last".
        editor.TreeView1->setCurrentItem(node(top, {2}));
        pressKey(&editor, Qt::Key_F2);
        QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        // Home puts the cursor before the "L", so Delete turns "Last" into "ast".
        pressKey(&editor, Qt::Key_Home);
        pressKey(&editor, Qt::Key_Delete);
        pressKey(&editor, Qt::Key_Return);
        // Still three nodes: the key went to the line edit and did not reach the deletion of
        // nodes.
        QCOMPARE(top->childCount(), 3);
        QCOMPARE(node(top, {2})->text(0), QStringLiteral("ast"));
    }

    void dragHandlersUseThePointAndTheSelection()
    {
        TTreeForm1 editor(nullptr);
        editor.MenuToTree(*sampleSet());
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        TreeNode *top = editor.topNode();
        top->setExpanded(true);
        // Gives viewport coordinates, the same ones the drag handlers receive. It is meaningful
        // only while the node is visible, hence the expanded top node.
        const auto pointOf = [&](TreeNode *n) {
            return editor.TreeView1->visualItemRect(n).center();
        };

        // The handlers take the selected node as the one being dragged, so each step selects it
        // first.
        editor.TreeView1->setCurrentItem(node(top, {3}));
        // Starts as true so that the refusal has to be written by the handler; the next call then
        // has to turn false back into true.
        bool accept = true;
        QPoint folderPoint = pointOf(node(top, {0}));
        editor.TreeView1DragOver(editor.TreeView1, &editor, folderPoint.x(), folderPoint.y(), accept);
        QVERIFY(!accept); // not from a tree view
        editor.TreeView1DragOver(editor.TreeView1, editor.TreeView1, folderPoint.x(), folderPoint.y(), accept);
        QVERIFY(accept);
        QVERIFY(node(top, {0})->isExpanded()); // a folder opens under the pointer

        // Hovering the moved folder's own child is refused.
        editor.TreeView1->setCurrentItem(node(top, {0}));
        // The child has a position on screen because the hover before this one expanded Folder.
        const QPoint inner = pointOf(node(top, {0, 0}));
        editor.TreeView1DragOver(editor.TreeView1, editor.TreeView1, inner.x(), inner.y(), accept);
        QVERIFY(!accept);

        // Dropping the last link on the first link puts it before that one, selected.
        editor.TreeView1->setCurrentItem(node(top, {3}));
        const QPoint linkPoint = pointOf(node(top, {1}));
        editor.TreeView1DragDrop(editor.TreeView1, editor.TreeView1, linkPoint.x(), linkPoint.y());
        QCOMPARE(editor.selectedNode()->text(0), QStringLiteral("Last"));
        // "Last" goes from index 3 to 1 and pushes "Link" from 1 to 2.
        QCOMPARE(node(top, {1}), editor.selectedNode());
        QCOMPARE(node(top, {2})->text(0), QStringLiteral("Link"));

        // Empty space below the nodes: acceptable, and the drop does nothing.
        const QStringList before = treeOutline(top);
        // A point 2 pixels above the lower edge of the viewport; the next line makes sure that no
        // node reaches down that far.
        const QPoint empty(10, editor.TreeView1->viewport()->height() - 2);
        QVERIFY(!editor.TreeView1->itemAt(empty));
        // accept is still false from the hover over the child, so the handler must set it here as
        // well.
        editor.TreeView1DragOver(editor.TreeView1, editor.TreeView1, empty.x(), empty.y(), accept);
        QVERIFY(accept);
        editor.TreeView1DragDrop(editor.TreeView1, editor.TreeView1, empty.x(), empty.y());
        QCOMPARE(treeOutline(top), before);
    }

    // The view's own drops (its item data, or anything from outside) never move a node.
    void viewDropsGoThroughTheRules()
    {
        TTreeForm1 editor(nullptr);
        editor.MenuToTree(*sampleSet());
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        TreeNode *top = editor.topNode();
        top->setExpanded(true);
        // "Last" onto "Link" is a move the rules accept, so a refusal below cannot come from the
        // choice of nodes.
        editor.TreeView1->setCurrentItem(node(top, {3}));
        QWidget *viewport = editor.TreeView1->viewport();
        const QPoint target = editor.TreeView1->visualItemRect(node(top, {1})).center();
        // mimeData() returns a new object that belongs to the caller, so the unique_ptr frees it.
        const std::unique_ptr<QMimeData> itemData(editor.TreeView1->model()->mimeData(
                {editor.TreeView1->currentIndex()}));
        QMimeData nodeData;
        // Only the type name with an empty payload: carrying this type must not be enough to make
        // the view move the selected node.
        nodeData.setData(QStringLiteral("application/x-mistpane-bookmark-node"), QByteArray());
        const QList<const QMimeData *> drops{itemData.get(), &nodeData};
        for (const QMimeData *data : drops) {
            // Enter, move and drop are sent in the order of a real drag, and to the viewport,
            // which is where an item view receives them.
            QDragEnterEvent enter(target, Qt::MoveAction, data, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &enter);
            QDragMoveEvent move(target, Qt::MoveAction, data, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &move);
            QVERIFY(!move.isAccepted()); // no drag of this tree's is under way
            QDropEvent drop(target, Qt::MoveAction, data, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &drop);
            // Checked after each kind of data, so the second round starts from an unchanged tree.
            QCOMPARE(treeOutline(top), SampleOutline);
        }
    }

    void okRebuildsTheMenuCancelLeavesIt()
    {
        const QString start = server().url(QStringLiteral("/page?title=Start")).toString();
        recordPath(BookmarkStore::savePath());
        // Written before the window is created, so that the store has the sample entries when it
        // loads.
        writeFile(BookmarkStore::savePath(), BookmarkFile::write(*sampleSet()));
        auto window = createWindow({start});
        auto *store = window->findChild<BookmarkStore *>();
        QVERIFY(store);
        const QStringList original = outline(store->root());

        // Cancel after changes: the set stays as it was.
        whenEditorOpens([](TTreeForm1 *editor) {
            editor->TreeView1->setCurrentItem(editor->topNode());
            editor->Item11Click(editor->Folder2);
        }, "Button1");
        // trigger() blocks until the editor is closed by the armed function, so the set can be
        // compared on the next line.
        parts(window).command(Command::BookmarkEditAction1)->trigger();
        QCOMPARE(outline(store->root()), original);

        // OK without changes: the same set.
        whenEditorOpens([](TTreeForm1 *) {}, "Button2");
        parts(window).command(Command::BookmarkEditAction1)->trigger();
        QCOMPARE(outline(store->root()), original);

        // New folder through the tree's own menu, renamed in place, then OK.
        whenEditorOpens([](TTreeForm1 *editor) {
            QTreeWidget *tree = editor->TreeView1;
            // The clicks go to the window handle, so the point is mapped from viewport to window
            // coordinates.
            const QPoint topPoint =
                    tree->viewport()->mapTo(editor, tree->visualItemRect(editor->topNode()).center());
            // The left click selects the top node; the right click then opens the popup menu for
            // it.
            QTest::mouseClick(editor->windowHandle(), Qt::LeftButton, {}, topPoint);
            QTest::mouseClick(editor->windowHandle(), Qt::RightButton, {}, topPoint);
            QVERIFY(QTest::qWaitForWindowExposed(editor->PopupMenu1));
            // Down reaches the first entry, the submenu for new nodes, and Right opens it.
            QTest::keyClick(editor->PopupMenu1->windowHandle(), Qt::Key_Down);
            QTest::keyClick(editor->PopupMenu1->windowHandle(), Qt::Key_Right);
            QVERIFY(QTest::qWaitForWindowExposed(editor->N1));
            // Return triggers the active entry, so the test waits until the submenu has one; its
            // first entry creates a folder.
            QTRY_VERIFY(editor->N1->activeAction());
            QTest::keyClick(editor->N1->windowHandle(), Qt::Key_Return);
            QCOMPARE(editor->selectedNode()->text(0), QStringLiteral("フォルダ"));
            // The new folder is already selected, so F2 edits its caption without another click.
            QTest::keyClick(editor->windowHandle(), Qt::Key_F2);
            auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(edit);
            edit->selectAll();
            QTest::keyClicks(edit, "Renamed");
            // Return commits the caption before OK is clicked.
            QTest::keyClick(edit, Qt::Key_Return);
        }, "Button2");
        parts(window).command(Command::BookmarkEditAction1)->trigger();
        // The folder was created on the top node, so it comes last.
        QCOMPARE(outline(store->root()), original + QStringList{"F:Renamed"});
        // Saved at once (on the save worker); the empty folder is written as an empty folder.
        SaveWorker::shared().waitForAll();
        QVERIFY(readFile(BookmarkStore::savePath()).contains("\t<dir title=\"Renamed\"/>\n"));
    }

    // TreeToMenu takes a link's title from its record and ignores the caption, so editing in place
    // has to update the record as well; otherwise the new name would be lost on OK.
    void aLinkRenamedInPlaceIsRenamedInTheMenu()
    {
        const QString start = server().url(QStringLiteral("/page?title=Start")).toString();
        recordPath(BookmarkStore::savePath());
        writeFile(BookmarkStore::savePath(), BookmarkFile::write(*sampleSet()));
        auto window = createWindow({start});
        auto *store = window->findChild<BookmarkStore *>();
        QVERIFY(store);
        QStringList expected = outline(store->root());
        const qsizetype link = expected.indexOf(QStringLiteral("L:Link|http://link/"));
        // indexOf() returns -1 when nothing matches, and that must not be used as an index below.
        QVERIFY(link >= 0);
        expected[link] = QStringLiteral("L:New name|http://link/");

        whenEditorOpens([](TTreeForm1 *editor) {
            QTreeWidget *tree = editor->TreeView1;
            TreeNode *node = nullptr;
            // Looks the node up by caption, so the test does not depend on its position in the
            // tree.
            for (int i = 0; i < editor->topNode()->childCount(); ++i)
                if (editor->topNode()->child(i)->text(0) == QLatin1String("Link"))
                    node = editor->topNode()->childNode(i);
            QVERIFY(node);
            // The editor opens with the top node collapsed, and a node inside it has no usable
            // rectangle until it is expanded.
            editor->topNode()->setExpanded(true);
            const QPoint point = tree->viewport()->mapTo(editor, tree->visualItemRect(node).center());
            QTest::mouseClick(editor->windowHandle(), Qt::LeftButton, {}, point);
            QTest::keyClick(editor->windowHandle(), Qt::Key_F2);
            auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(edit);
            edit->selectAll();
            QTest::keyClicks(edit, "New name");
            QTest::keyClick(edit, Qt::Key_Return);
        }, "Button2");
        parts(window).command(Command::BookmarkEditAction1)->trigger();
        QCOMPARE(outline(store->root()), expected);
        // The store's entries are checked above; this opens the real menu to see that the new
        // title reaches its entries too.
        parts(window).command(Command::Action1)->trigger();
        QTRY_VERIFY(parts(window).bookmarkMenu()->isVisible());
        QStringList shown;
        for (const QAction *action : parts(window).bookmarkMenu()->actions())
            shown.append(action->text());
        parts(window).bookmarkMenu()->hide();
        // Looks for an entry whose text is exactly the new name; on failure the message lists all
        // the texts found.
        QVERIFY2(shown.contains(QStringLiteral("New name")), qPrintable(shown.join(u'|')));
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file, so its
// generated code must be compiled together with it.
MISTPANE_TEST_MAIN(BookmarkEditorTest)
#include "tst_bookmarkeditor.moc"
