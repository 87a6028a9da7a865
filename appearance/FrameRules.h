#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <Qt>

// Rules of the sizing border that need no window: where the border is grabbed, what a drag
// does to the window, and the outer size for a client area.
namespace FrameRules {

// The edges a press at pos (window coordinates) resizes: inside the border band; within
// cornerReach of a corner the band resizes both edges of that corner.
Qt::Edges edgesAt(const QSize &window, const QPoint &pos, const QMargins &border,
                  int cornerReach);

// The window's geometry after the given edges were dragged by delta from start, kept
// within minimum and maximum; the edges not dragged stay where they were.
QRect resizedGeometry(const QRect &start, Qt::Edges edges, const QPoint &delta,
                      const QSize &minimum, const QSize &maximum);

Qt::CursorShape cursorFor(Qt::Edges edges);

// The outer size of a window whose client area is client, below a caption bar of
// captionHeight and inside the border.
QSize outerSize(const QSize &client, const QMargins &border, int captionHeight);

} // namespace FrameRules
