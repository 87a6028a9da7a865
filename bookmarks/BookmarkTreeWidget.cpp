/*
 * Turns the tree view's drag events into the signals dragOver and dropped, leaving every change of
 * rows to the receiver. startDrag() sends a marker format that dragEnterEvent() demands; while the
 * pointer moves the receiver decides on acceptance, and dropEvent() reports the final position.
 */
#include "bookmarks/BookmarkTreeWidget.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>

namespace {
const QString NodeFormat = QStringLiteral("application/x-mistpane-bookmark-node");
}

BookmarkTreeWidget::BookmarkTreeWidget(QWidget *parent) : QTreeWidget(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
}

void BookmarkTreeWidget::startDrag(Qt::DropActions)
{
    // The view's own drag would remove the dragged rows once the drop reports a move; here
    // the drop handler alone changes the tree.
    QTreeWidgetItem *item = currentItem();
    if (!item)
        return;
    auto *data = new QMimeData;
    // The payload is empty because only the format's presence is tested; the receiver finds the
    // dragged node by itself.
    data->setData(NodeFormat, QByteArray());
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(item->icon(0).pixmap(16, 16));
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void BookmarkTreeWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(NodeFormat)) {
        setState(DraggingState);
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void BookmarkTreeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    QTreeWidget::dragMoveEvent(event); // scrolls near the edges
    bool accept = false;
    emit dragOver(event->source(), event->position().toPoint(), accept);
    if (accept)
        event->acceptProposedAction();
    else
        event->ignore();
}

void BookmarkTreeWidget::dropEvent(QDropEvent *event)
{
    // The base handler is not called, so the scrolling and the dragging state begun earlier must
    // be ended here.
    stopAutoScroll();
    setState(NoState);
    emit dropped(event->source(), event->position().toPoint());
    event->acceptProposedAction();
    viewport()->update();
}
