#pragma once

#include <QList>
#include <QRect>

// Where the main window goes when its stored place is restored.
namespace WindowPlacement {

// How much of the window must lie on one screen for it to stay where it was stored.
inline constexpr int MinimumVisible = 50;

// Stored numbers beyond this are taken as this, so that no edge overflows.
inline constexpr int Limit = 1 << 24;

// The stored bounds, or, when no screen shows at least MinimumVisible pixels of them in
// both directions (a monitor that has since been removed, a changed resolution), the same
// size moved as little as possible onto the first screen and shrunk to fit it. Screens are
// their available areas, the primary one first; without any, the bounds stay. Sizes
// below 1 count as 1.
QRect placeOnScreens(qint32 left, qint32 top, qint32 width, qint32 height,
                     const QList<QRect> &screens);

} // namespace WindowPlacement
