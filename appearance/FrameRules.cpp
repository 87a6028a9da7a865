/*
 * Plain arithmetic for the sizing border, with no window and no state of its own. WindowFrame
 * passes a mouse position to edgesAt, and the resulting edges choose a cursor through cursorFor or
 * start a drag. During a drag it follows itself, resizedGeometry turns those edges and the mouse's
 * travel into a new rectangle.
 */
#include "appearance/FrameRules.h"

#include <QtGlobal>

namespace FrameRules {

Qt::Edges edgesAt(const QSize &window, const QPoint &pos, const QMargins &border,
                  int cornerReach)
{
    if (!QRect(QPoint(0, 0), window).contains(pos))
        return {};
    const bool inLeft = pos.x() < border.left();
    // In a window 100 wide with a right border of 4, x 96 to 99 is in the band.
    const bool inRight = pos.x() >= window.width() - border.right();
    const bool inTop = pos.y() < border.top();
    const bool inBottom = pos.y() >= window.height() - border.bottom();
    const bool inVertical = inLeft || inRight;
    const bool inHorizontal = inTop || inBottom;
    if (!inVertical && !inHorizontal)
        return {};

    Qt::Edges edges;
    // With a cornerReach of 16, a press in the top band at x = 10 gives left and top. Left is
    // tested first, so a very narrow window never yields both left and right.
    if (inLeft || (inHorizontal && pos.x() < cornerReach))
        edges |= Qt::LeftEdge;
    else if (inRight || (inHorizontal && pos.x() >= window.width() - cornerReach))
        edges |= Qt::RightEdge;
    if (inTop || (inVertical && pos.y() < cornerReach))
        edges |= Qt::TopEdge;
    else if (inBottom || (inVertical && pos.y() >= window.height() - cornerReach))
        edges |= Qt::BottomEdge;
    return edges;
}

QRect resizedGeometry(const QRect &start, Qt::Edges edges, const QPoint &delta,
                      const QSize &minimum, const QSize &maximum)
{
    // Edges as exclusive coordinates, so that width = right - left.
    qint64 left = start.left(), top = start.top();
    qint64 right = left + start.width(), bottom = top + start.height();
    // The dragged edge is bounded against the fixed one, so reaching a limit never pushes the
    // window along. With left 100, right 300, minimum width 150 and a delta of 80, left stops at
    // 150 instead of 180.
    if (edges & Qt::LeftEdge)
        left = qBound(right - maximum.width(), left + delta.x(), right - minimum.width());
    else if (edges & Qt::RightEdge)
        right = qBound(left + minimum.width(), right + delta.x(), left + maximum.width());
    if (edges & Qt::TopEdge)
        top = qBound(bottom - maximum.height(), top + delta.y(), bottom - minimum.height());
    else if (edges & Qt::BottomEdge)
        bottom = qBound(top + minimum.height(), bottom + delta.y(), top + maximum.height());
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

Qt::CursorShape cursorFor(Qt::Edges edges)
{
    const bool horizontal = edges.testAnyFlags(Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges.testAnyFlags(Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        // Equal flags mean top left or, with neither set, bottom right.
        const bool mainDiagonal = edges.testFlag(Qt::LeftEdge) == edges.testFlag(Qt::TopEdge);
        return mainDiagonal ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (horizontal)
        return Qt::SizeHorCursor;
    if (vertical)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

QSize outerSize(const QSize &client, const QMargins &border, int captionHeight)
{
    return {client.width() + border.left() + border.right(),
            client.height() + captionHeight + border.top() + border.bottom()};
}

} // namespace FrameRules
