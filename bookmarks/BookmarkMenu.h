#pragma once

#include <QIcon>
#include <QObject>

class BookmarkItem;
class BookmarkStore;
class ImageList;
class QAction;
class QMenu;

// Shows the bookmark set in the bookmark menu: links with the globe, folders as submenus
// with the folder picture, every separator where the set has it. A folder's submenu is
// filled when it first opens, so a large set costs nothing until it is looked at. A level
// longer than EntriesPerMenu continues in a last submenu, and the menus scroll.
class BookmarkMenu : public QObject
{
    Q_OBJECT
public:
    // pictures: 0 globe, 1 folder.
    BookmarkMenu(QMenu *menu, const ImageList &pictures, BookmarkStore *store, QObject *parent);

    // What the menu shows for a caption: "&" stays "&" (no access key), and a very long
    // title is cut short.
    static QString displayText(const QString &caption, const QMenu &menu);

    // QMenu adds actions one by one at a cost that grows with the menu's length, and a menu
    // of thousands of entries is of no use on a screen anyway.
    static constexpr qsizetype EntriesPerMenu = 500;

signals:
    // A link entry was chosen; its data() is the link's address.
    void linkChosen(QAction *action);
    // A link entry was clicked with the middle button: its address, for a new tab.
    void linkChosenForNewTab(const QString &address);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void invalidate();
    void fill(QMenu *menu, const BookmarkItem &folder, qsizetype first = 0);
    QMenu *createSubmenu(QMenu *parent, const QString &title, const QIcon &icon);

    QMenu *m_menu;
    BookmarkStore *m_store;
    QIcon m_globe;
    QIcon m_folder;
    bool m_filled = false;
};
