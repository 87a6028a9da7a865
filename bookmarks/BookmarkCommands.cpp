#include "bookmarks/BookmarkCommands.h"

#include "bookmarks/BookmarkMenu.h"
#include "bookmarks/BookmarkStore.h"
#include "bookmarks/TreeEditForm.h"
#include "platform/ProgramClosing.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

namespace {

// Shown as one box however many folders failed: a damaged file must not bury the user
// in boxes.
constexpr int MessagesShown = 10;

} // namespace

BookmarkCommands::BookmarkCommands(QMenu *menu, const ImageList &pictures, QWidget *window,
                                   QStatusBar *statusBar)
    : QObject(window),
      m_menu(menu),
      m_window(window),
      m_statusBar(statusBar),
      m_store(new BookmarkStore(this)),
      m_bookmarkMenu(new BookmarkMenu(menu, pictures, m_store, this))
{
    setObjectName(QStringLiteral("BookmarkCommands"));
    connect(m_bookmarkMenu, &BookmarkMenu::linkChosen, this, &BookmarkCommands::OpenBookMark);
    connect(m_bookmarkMenu, &BookmarkMenu::linkChosenForNewTab, this, &BookmarkCommands::openInNewTabRequested);
    connect(m_store, &BookmarkStore::keptAside, statusBar,
            [statusBar](const QString &message) { statusBar->showMessage(message); });
    connect(m_store, &BookmarkStore::saveFailed, statusBar, [statusBar](const QString &error) {
        statusBar->showMessage(tr("ブックマークを保存できませんでした: ") + error);
    });
    connect(m_store, &BookmarkStore::saved, this, &BookmarkCommands::saved);
}

void BookmarkCommands::settleBookmarkPath(const QString &recorded, const QString &programFolder,
                                          bool valuesLost)
{
    BookmarkStore::removeLeftovers();
    m_bookmarkPath = BookmarkStore::startPath(recorded, programFolder, valuesLost);
}

void BookmarkCommands::loadBookmarks()
{
    // Beside the first page's load: 10,000 entries take 30-40 ms to read.
    connect(m_store, &BookmarkStore::loaded, this, &BookmarkCommands::showBookmarkMessages);
    m_store->loadInBackground(m_bookmarkPath);
}

void BookmarkCommands::LoadBookMarks(const QString &path)
{
    showBookmarkMessages(m_store->load(path));
}

void BookmarkCommands::showBookmarkMessages(const QStringList &messages)
{
    if (messages.isEmpty() || ProgramClosing::isClosing())
        return;
    QString text = messages.mid(0, MessagesShown).join(QLatin1Char('\n'));
    if (messages.size() > MessagesShown)
        text += tr("\nほか %1 件").arg(messages.size() - MessagesShown);
    QMessageBox::warning(m_window, tr("ブックマーク"), text);
}

QString BookmarkCommands::saveBookmarks()
{
    QString error;
    if (!m_store->save(BookmarkStore::savePath(), &error))
        return error.isEmpty() ? tr("原因不明") : error;
    emit saved(BookmarkStore::savePath());
    return {};
}

bool BookmarkCommands::SaveBookMarks()
{
    // On the save worker; a failure comes to the status bar (saveFailed).
    m_store->saveInBackground(BookmarkStore::savePath());
    return true;
}

void BookmarkCommands::Action1Execute(QObject *)
{
    m_menu->popup(m_menuPosition ? m_menuPosition() : QCursor::pos());
}

void BookmarkCommands::AddBookmarkAction1Execute(QObject *)
{
    if (!m_currentPage)
        return;
    const Page page = m_currentPage();
    const QList<BookmarkLink> links = m_store->links();
    const bool known = std::any_of(links.begin(), links.end(),
                                   [&page](const BookmarkLink &link) { return link.URL == page.address; });
    BookMarkItemList.append(m_store->appendLink(page.title, page.address));
    // Said before the save, whose failure, if it fails, is told after it.
    const QString added = tr("ブックマークに追加しました: %1").arg(page.title.isEmpty() ? page.address : page.title);
    m_statusBar->showMessage(known ? added + tr("（このアドレスは既にブックマークにあります）") : added);
    // Saved at once as well, so that a crash or a killed process loses no bookmark.
    SaveBookMarks();
}

void BookmarkCommands::OpenBookMark(QObject *Sender)
{
    if (const auto *item = qobject_cast<QAction *>(Sender))
        emit openRequested(item->data().toString());
}

void BookmarkCommands::BookmarkEditAction1Execute(QObject *)
{
    TTreeForm1 editor(m_window);
    editor.MenuToTree(m_store->root());
    if (editor.exec() != QDialog::Accepted)
        return;
    // The items added during the run are replaced by the editor's.
    BookMarkItemList.clear();
    m_store->replace(editor.TreeToMenu());
    SaveBookMarks();
}
