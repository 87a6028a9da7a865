#pragma once

#include <QDialog>
#include <memory>

class BookmarkItem;
class BookmarkTreeWidget;
class ImageList;
class QAction;
class QMenu;
class QPushButton;
class TreeNode;

// The bookmark editor: the set as a tree below a top node, reorganised by new folders and
// separators, deleting, renaming in place and drag and drop. The tree is a working copy:
// the caller takes the result with TreeToMenu only when the editor closed with OK.
class TTreeForm1 : public QDialog
{
    Q_OBJECT
public:
    explicit TTreeForm1(QWidget *parent);
    ~TTreeForm1() override;

    BookmarkTreeWidget *TreeView1 = nullptr;
    QPushButton *Button2 = nullptr; // OK
    QPushButton *Button1 = nullptr; // キャンセル
    ImageList *ImageList1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QMenu *N1 = nullptr;            // 新規追加
    QAction *Folder2 = nullptr;     // Tag 1
    QAction *N2 = nullptr;          // Tag 3
    QAction *Delete1 = nullptr;

    // Replaces the tree with the top node and the set below it, collapsed.
    void MenuToTree(const BookmarkItem &menu);
    // The set as the tree shows it now.
    std::unique_ptr<BookmarkItem> TreeToMenu() const;

    TreeNode *topNode() const;
    TreeNode *selectedNode() const;

    void Item11Click(QObject *Sender);
    void Delete1Click(QObject *Sender);
    // X, Y in the tree's viewport.
    void TreeView1DragOver(QObject *Sender, QObject *Source, int X, int Y, bool &Accept);
    void TreeView1DragDrop(QObject *Sender, QObject *Source, int X, int Y);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void createControls();
    void createPopupMenu();
    void select(TreeNode *node);
};
