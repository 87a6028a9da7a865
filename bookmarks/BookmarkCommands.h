#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <functional>

class BookmarkItem;
class BookmarkMenu;
class BookmarkStore;
class ImageList;
class QAction;
class QMenu;
class QStatusBar;
class QWidget;

// The window's bookmarks: the set and its file (BookmarkStore), the bookmark menu
// (PopupActionBar3, BookmarkMenu), the menu's command, adding the page shown and the tree
// editor. What a chosen bookmark opens, and where the set was saved, it tells the window.
class BookmarkCommands : public QObject
{
    Q_OBJECT
public:
    struct Page
    {
        QString title;
        QString address;
    };
    // menu: PopupActionBar3, pictures ImageList4; window: over which its boxes show;
    // statusBar: where saves that failed are told.
    BookmarkCommands(QMenu *menu, const ImageList &pictures, QWidget *window, QStatusBar *statusBar);

    // Where the menu drops down, and the page that adding bookmarks; asked when needed.
    void setMenuPosition(std::function<QPoint()> position) { m_menuPosition = std::move(position); }
    void setCurrentPage(std::function<Page()> page) { m_currentPage = std::move(page); }

    // The window's creation: which file to read, then reading it beside the first page.
    void settleBookmarkPath(const QString &recorded, const QString &programFolder, bool valuesLost);
    void loadBookmarks();
    // The window's closing: the set written, waiting for it; why it could not be, or nothing.
    QString saveBookmarks();

    BookmarkStore *store() const { return m_store; }
    // The entries added during the run (the set owns them).
    const QList<BookmarkItem *> &bookMarkItemList() const { return BookMarkItemList; }

    // The system's handlers.
    void Action1Execute(QObject *Sender);
    void AddBookmarkAction1Execute(QObject *Sender);
    void BookmarkEditAction1Execute(QObject *Sender);
    void OpenBookMark(QObject *Sender);
    void LoadBookMarks(const QString &path);
    bool SaveBookMarks();

signals:
    // A bookmark was chosen: the page shown loads it.
    void openRequested(const QString &address);
    void openInNewTabRequested(const QString &address);
    // The set is in the file at path.
    void saved(const QString &path);

private:
    void showBookmarkMessages(const QStringList &messages);

    QMenu *m_menu;
    QWidget *m_window;
    QStatusBar *m_statusBar;
    BookmarkStore *m_store;
    BookmarkMenu *m_bookmarkMenu;
    QList<BookmarkItem *> BookMarkItemList;
    QString m_bookmarkPath;
    std::function<QPoint()> m_menuPosition;
    std::function<Page()> m_currentPage;
};
