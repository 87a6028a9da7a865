// The main window's bookmark commands and its bookmark steps of creation and closing.
#include "app/MainUnit.h"

#include "bookmarks/BookmarkMenu.h"
#include "bookmarks/BookmarkStore.h"
#include "bookmarks/TreeEditForm.h"
#include "browsing/TTabObject.h"
#include "platform/TRegistry.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

namespace {

// Shown as one box however many folders failed: a damaged file must not bury the user
// in boxes.
constexpr int MessagesShown = 10;

} // namespace

void TForm1::settleBookmarkPath()
{
    m_bookmarkStore = new BookmarkStore(this);
    m_bookmarkMenu = new BookmarkMenu(PopupActionBar3, *ImageList4, m_bookmarkStore, this);
    connect(m_bookmarkMenu, &BookmarkMenu::linkChosen, this, &TForm1::OpenBookMark);
    connect(m_bookmarkStore, &BookmarkStore::keptAside, StatusBar1,
            [this](const QString &message) { StatusBar1->showMessage(message); });
    connect(m_bookmarkStore, &BookmarkStore::saveFailed, StatusBar1, [this](const QString &error) {
        StatusBar1->showMessage(tr("ブックマークを保存できませんでした: ") + error);
    });
    connect(m_bookmarkStore, &BookmarkStore::saved, this, &TForm1::recordBookmarkPath);
    BookmarkStore::removeLeftovers();
    m_bookmarkPath = BookmarkStore::startPath(storedBookmarkPath(), programFolder(),
                                              TRegistry::storeValuesLost());
}

void TForm1::loadBookmarks()
{
    // Beside the first page's load: 10,000 entries take 30-40 ms to read.
    connect(m_bookmarkStore, &BookmarkStore::loaded, this, &TForm1::showBookmarkMessages);
    m_bookmarkStore->loadInBackground(m_bookmarkPath);
}

void TForm1::LoadBookMarks(const QString &path)
{
    showBookmarkMessages(m_bookmarkStore->load(path));
}

void TForm1::showBookmarkMessages(const QStringList &messages)
{
    if (messages.isEmpty() || m_closed)
        return;
    QString text = messages.mid(0, MessagesShown).join(QLatin1Char('\n'));
    if (messages.size() > MessagesShown)
        text += tr("\nほか %1 件").arg(messages.size() - MessagesShown);
    QMessageBox::warning(this, tr("ブックマーク"), text);
}

QString TForm1::saveBookmarks()
{
    QString error;
    if (!m_bookmarkStore)
        return {};
    if (!m_bookmarkStore->save(BookmarkStore::savePath(), &error))
        return error.isEmpty() ? tr("原因不明") : error;
    recordBookmarkPath(BookmarkStore::savePath());
    return {};
}

bool TForm1::SaveBookMarks()
{
    // On the save worker; a failure comes to the status bar (saveFailed).
    m_bookmarkStore->saveInBackground(BookmarkStore::savePath());
    return true;
}

void TForm1::Action1Execute(QObject *)
{
    // 25 pixels to the left of the left tool bar's right end, just below it.
    const QRect bar = ActionToolBar1->geometry();
    const QPoint client(bar.left() + bar.width() - 25, bar.top() + bar.height());
    PopupActionBar3->popup(ActionToolBar1->parentWidget()->mapToGlobal(client));
}

void TForm1::AddBookmarkAction1Execute(QObject *)
{
    const TTabObject *record = tabObject(TabSet1->currentIndex());
    if (!record)
        return;
    BookMarkItemList.append(m_bookmarkStore->appendLink(record->Title, record->URL));
    // Saved at once as well, so that a crash or a killed process loses no bookmark.
    SaveBookMarks();
}

void TForm1::OpenBookMark(QObject *Sender)
{
    const auto *item = qobject_cast<QAction *>(Sender);
    if (!item)
        return;
    if (TChromium *view = GetChromium(TabSet1->currentIndex()))
        view->Load(item->data().toString());
}

void TForm1::BookmarkEditAction1Execute(QObject *)
{
    TTreeForm1 editor(this);
    editor.MenuToTree(m_bookmarkStore->root());
    if (editor.exec() != QDialog::Accepted)
        return;
    // The items added during the run are replaced by the editor's.
    BookMarkItemList.clear();
    m_bookmarkStore->replace(editor.TreeToMenu());
    SaveBookMarks();
}
