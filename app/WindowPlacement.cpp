/*
 * Clamps the stored numbers first, then returns the rectangle unchanged at the first screen that
 * shows enough of it, and computes a new one on the first screen only when none does.
 */
#include "app/WindowPlacement.h"

#include <algorithm>

namespace WindowPlacement {

namespace {

bool showsEnough(const QRect &window, const QRect &screen)
{
    const QRect shown = window.intersected(screen);
    // A window smaller than MinimumVisible must be wholly visible in that direction: one 30 wide
    // needs 30, not 50.
    return shown.width() >= std::min(MinimumVisible, window.width())
            && shown.height() >= std::min(MinimumVisible, window.height()) && !shown.isEmpty();
}

int clampedStart(int start, int length, int areaStart, int areaLength)
{
    // Needs length <= areaLength, or std::clamp gets crossed bounds; the caller shrinks first.
    // Start 1900, length 800, area 0 to 1920 gives 1120.
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

QRect placeOnScreens(qint32 left, qint32 top, qint32 width, qint32 height,
                     const QList<QRect> &screens)
{
    const QRect stored(std::clamp(left, -Limit, Limit), std::clamp(top, -Limit, Limit),
                       std::clamp(width, 1, Limit), std::clamp(height, 1, Limit));
    if (screens.isEmpty())
        return stored;
    for (const QRect &screen : screens) {
        if (showsEnough(stored, screen))
            return stored;
    }
    const QRect &area = screens.first();
    const int fitWidth = std::min(stored.width(), area.width());
    const int fitHeight = std::min(stored.height(), area.height());
    return QRect(clampedStart(stored.left(), fitWidth, area.left(), area.width()),
                 clampedStart(stored.top(), fitHeight, area.top(), area.height()), fitWidth,
                 fitHeight);
}

} // namespace WindowPlacement
