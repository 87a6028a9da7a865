#pragma once

#include <QTreeWidget>

// The editor's tree view. Dragging a node and dropping it are handed to the editor's
// handlers; the view's own moving of rows is not used, so every move follows the rules.
class BookmarkTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit BookmarkTreeWidget(QWidget *parent);

signals:
    // pos in the viewport's coordinates; the handlers run at once, so accept is in-out.
    void dragOver(QObject *source, const QPoint &pos, bool &accept);
    void dropped(QObject *source, const QPoint &pos);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
