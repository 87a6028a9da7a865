/*
 * Builds the bookmark menu level by level from the store's tree: a menu is filled when it is about
 * to show, and a change of the set throws away what was built. Submenus keep pointers and
 * references into that tree, so they must be gone before anything opens them after the tree was
 * replaced. Choices leave as signals, a normal trigger through linkChosen() and the middle button
 * through the event filter and linkChosenForNewTab(). Both routes take valid action data as the
 * mark of a link and pass over entries without it.
 */
#include "bookmarks/BookmarkMenu.h"

#include "bookmarks/BookmarkStore.h"
#include "resources/ImageList.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

namespace {

// A title longer than this is elided; a page can set a title of any length.
constexpr qsizetype LongCaption = 80;
constexpr int LongCaptionWidth = 480;

} // namespace

BookmarkMenu::BookmarkMenu(QMenu *menu, const ImageList &pictures, BookmarkStore *store,
                           QObject *parent)
    : QObject(parent),
      m_menu(menu),
      m_store(store),
      m_globe(pictures.picture(BookmarkItem::GlobePicture)),
      m_folder(pictures.picture(BookmarkItem::FolderPicture))
{
    setObjectName(QStringLiteral("BookmarkMenu"));
    m_menu->installEventFilter(this);
    // Menus taller than the screen scroll instead of spreading over columns.
    m_menu->setStyleSheet(QStringLiteral("QMenu { menu-scrollable: 1; }"));
    connect(m_store, &BookmarkStore::changed, this, &BookmarkMenu::invalidate);
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        if (!m_filled) {
            const BookmarkItem &root = m_store->root(); // may take a late read in: invalidates
            // Set after root(), because a read taken in there emits changed() and invalidate()
            // clears the flag. Set before it, the flag would be false after the fill, and the next
            // opening would add the entries a second time.
            m_filled = true;
            fill(m_menu, root);
        }
    });
    // QMenu reports an action chosen in a submenu to the menus that opened it as well.
    connect(m_menu, &QMenu::triggered, this, [this](QAction *action) {
        if (action->data().isValid())
            emit linkChosen(action);
    });
}

// The cut to 320 characters bounds the text that has to be measured: of a title of 1000 characters
// only the first 320 reach elidedText(), which shortens them to 480 pixels.
QString BookmarkMenu::displayText(const QString &caption, const QMenu &menu)
{
    QString text = caption;
    if (text.size() > LongCaption)
        text = menu.fontMetrics().elidedText(text.left(4 * LongCaption), Qt::ElideRight,
                                             LongCaptionWidth);
    // A tab would start the shortcut column; "&&" shows one "&".
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // Doubled last, so that eliding cannot split a pair: "R&D" becomes "R&&D".
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    return text;
}

bool BookmarkMenu::eventFilter(QObject *watched, QEvent *event)
{
    // QMenu triggers an entry on any button's release; the middle one opens a new tab, as
    // in every browser.
    auto *menu = qobject_cast<QMenu *>(watched);
    if (!menu || (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress))
        return QObject::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::MiddleButton)
        return QObject::eventFilter(watched, event);
    QAction *action = menu->actionAt(mouse->position().toPoint());
    // Folders, separators and entries without an address go on to QMenu's own handling.
    if (!action || action->menu() || !action->data().isValid())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease) {
        // Copied before the menus close and the signal goes out: a receiver that changes the set
        // makes invalidate() delete this action.
        const QString address = action->data().toString();
        // Each submenu is the child of the menu it opens from, so the walk closes the whole chain
        // and ends at the first parent that is no menu.
        for (QWidget *open = menu; qobject_cast<QMenu *>(open); open = open->parentWidget())
            open->hide();
        emit linkChosenForNewTab(address);
    }
    // The press is swallowed too, so QMenu sees neither half of a middle click on a link.
    return true;
}

void BookmarkMenu::invalidate()
{
    m_filled = false;
    if (m_menu->isVisible())
        m_menu->hide();
    // clear() deletes the actions the menu owns, but a submenu's action belongs to the submenu.
    // The submenus are therefore deleted here, and deeper ones go with their parents.
    const QList<QMenu *> submenus = m_menu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly);
    m_menu->clear();
    qDeleteAll(submenus);
}

QMenu *BookmarkMenu::createSubmenu(QMenu *parent, const QString &title, const QIcon &icon)
{
    auto *submenu = new QMenu(parent);
    // The filter is needed on every level, or middle clicks would work in the top menu only.
    submenu->installEventFilter(this);
    submenu->setSeparatorsCollapsible(false);
    submenu->setTitle(title);
    submenu->setIcon(icon);
    return submenu;
}

// Shows the entries from index first on. With 1200 entries the first menu holds 0 to 499 and a
// submenu announcing 700 more; that one holds 500 to 999 and a submenu announcing 200, which holds
// the rest.
void BookmarkMenu::fill(QMenu *menu, const BookmarkItem &folder, qsizetype first)
{
    if (folder.isEmpty()) {
        QAction *none = menu->addAction(tr("(ブックマークなし)"));
        none->setObjectName(QStringLiteral("NoBookmarks"));
        none->setEnabled(false);
        return;
    }
    const qsizetype end = std::min(folder.count(), first + EntriesPerMenu);
    QList<QAction *> actions;
    // One more than the entries, for the submenu that continues the level.
    actions.reserve(end - first + 1);
    for (qsizetype i = first; i < end; ++i) {
        const BookmarkItem *item = folder.child(i);
        if (!item->isEmpty()) {
            QMenu *submenu = createSubmenu(menu, displayText(item->caption, *menu), m_folder);
            connect(submenu, &QMenu::aboutToShow, this, [this, submenu, item] {
                // Keeps a later opening from filling the submenu again.
                if (submenu->isEmpty())
                    fill(submenu, *item);
            });
            actions.append(submenu->menuAction());
            continue;
        }
        auto *action = new QAction(menu);
        if (item->kind() == BookmarkItem::Kind::Separator) {
            action->setSeparator(true);
        } else {
            action->setText(displayText(item->caption, *menu));
            if (item->imageIndex == BookmarkItem::GlobePicture)
                action->setIcon(m_globe);
            else if (item->imageIndex == BookmarkItem::FolderPicture)
                action->setIcon(m_folder);
            if (item->choice == BookmarkItem::Choice::OpenBookMark)
                action->setData(item->hint);
        }
        actions.append(action);
    }
    if (end < folder.count()) {
        QMenu *rest = createSubmenu(
                menu, tr("残り %1 件").arg(folder.count() - end), QIcon());
        rest->setObjectName(QStringLiteral("MoreBookmarks"));
        connect(rest, &QMenu::aboutToShow, this, [this, rest, &folder, end] {
            if (rest->isEmpty())
                fill(rest, folder, end);
        });
        actions.append(rest->menuAction());
    }
    menu->addActions(actions);
}
