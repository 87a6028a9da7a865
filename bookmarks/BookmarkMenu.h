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
// filled when it first opens, so a large set costs nothing until it is looked at.
class BookmarkMenu : public QObject
{
    Q_OBJECT
public:
    // pictures: 0 globe, 1 folder.
    BookmarkMenu(QMenu *menu, const ImageList &pictures, BookmarkStore *store, QObject *parent);

    // What the menu shows for a caption: "&" stays "&" (no access key), and a very long
    // title is cut short.
    static QString displayText(const QString &caption, const QMenu &menu);

signals:
    // A link entry was chosen; its data() is the link's address.
    void linkChosen(QAction *action);

private:
    void invalidate();
    void fill(QMenu *menu, const BookmarkItem &folder);

    QMenu *m_menu;
    BookmarkStore *m_store;
    QIcon m_globe;
    QIcon m_folder;
    bool m_filled = false;
};
