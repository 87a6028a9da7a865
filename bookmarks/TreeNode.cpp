/*
 * Supplies the nodes of the bookmark tree, which answer for text, picture and a link's tooltip
 * from their own members and leave other roles to the base class. The view reads through data and
 * writes through setData, and an edit in place also reaches the link's record. Pictures and icons
 * are built once, at first use, and shared by the nodes.
 */
#include "bookmarks/TreeNode.h"

#include "resources/ImageList.h"

#include <QIcon>

namespace {

const QList<QIcon> &icons()
{
    // Pixmaps need a running GUI application, so the first call must come after it is created.
    static const QList<QIcon> list = [] {
        QList<QIcon> result;
        for (const QPixmap &picture : TreeNode::pictures())
            result.append(QIcon(picture));
        return result;
    }();
    return list;
}

} // namespace

TreeNode::TreeNode(int imageIndex, const QString &text)
    : QTreeWidgetItem(Type), m_text(text), m_imageIndex(imageIndex), m_selectedIndex(imageIndex)
{
    // These replace the base class defaults. Without ItemIsDropEnabled, the standard view handling
    // does not offer a node as something to drop onto.
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
             | Qt::ItemIsDragEnabled);
}

void TreeNode::setImageIndex(int index)
{
    m_imageIndex = index;
    m_selectedIndex = index;
    // The base class does not see these members change, so the view has to be told to repaint.
    emitDataChanged();
}

QVariant TreeNode::data(int column, int role) const
{
    if (column == 0) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return m_text;
        case Qt::DecorationRole:
            return m_imageIndex >= 0 && m_imageIndex < icons().size() ? icons().at(m_imageIndex)
                                                                      : QVariant();
        case Qt::ToolTipRole:
            // A link shows where it leads.
            if (Data)
                return Data->URL;
            break;
        default:
            break;
        }
    }
    return QTreeWidgetItem::data(column, role);
}

void TreeNode::setData(int column, int role, const QVariant &value)
{
    // setText arrives with DisplayRole and leaves the record's title alone; an in-place editor
    // writes with EditRole.
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        if (m_text != value.toString()) {
            m_text = value.toString();
            // A link renamed in place is renamed in the menu too: the menu takes a link's
            // caption from its record.
            if (Data && role == Qt::EditRole)
                Data->Title = m_text;
            emitDataChanged();
        }
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}

TreeNode *TreeNode::cast(QTreeWidgetItem *item)
{
    return item && item->type() == Type ? static_cast<TreeNode *>(item) : nullptr;
}

const QList<QPixmap> &TreeNode::pictures()
{
    // The position in this list is the picture index, so the order must match the Picture enum.
    static const QList<QPixmap> list{
        ImageList::loadPicture("bookmarks"),
        ImageList::loadPicture("folder"),
        ImageList::loadPicture("globe"),
        ImageList::loadPicture("separator"),
    };
    return list;
}
