#include "bookmarks/TreeNode.h"

#include "resources/ImageList.h"

#include <QIcon>

namespace {

const QList<QIcon> &icons()
{
    static const QList<QIcon> list = [] {
        QList<QIcon> result;
        for (const QPixmap &picture : TreeNode::pictures())
            result.append(QIcon(picture));
        return result;
    }();
    return list;
}

} // namespace

TreeNode::TreeNode(int imageIndex, const QString &text) : QTreeWidgetItem(Type)
{
    setText(0, text);
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
             | Qt::ItemIsDragEnabled);
    setImageIndex(imageIndex);
}

void TreeNode::setImageIndex(int index)
{
    m_imageIndex = index;
    m_selectedIndex = index;
    setIcon(0, index >= 0 && index < icons().size() ? icons().at(index) : QIcon());
}

TreeNode *TreeNode::cast(QTreeWidgetItem *item)
{
    return item && item->type() == Type ? static_cast<TreeNode *>(item) : nullptr;
}

const QList<QPixmap> &TreeNode::pictures()
{
    static const QList<QPixmap> list{
        ImageList::renderSvg(QStringLiteral(":/icons/bookmarks.svg")),
        ImageList::renderSvg(QStringLiteral(":/icons/folder.svg")),
        ImageList::renderSvg(QStringLiteral(":/icons/globe.svg")),
        ImageList::renderSvg(QStringLiteral(":/icons/separator.svg")),
    };
    return list;
}
