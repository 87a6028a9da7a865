/*
 * Turns a pattern index into a fill colour and stripe rectangles, which TForm2::FormPaint paints
 * in that order.
 */
#include "appearance/InnerPattern.h"

namespace InnerPattern {

std::optional<QColor> fillColour(int index)
{
    switch (index) {
    case None:
    case DarkBlueStripe:
        return White;
    case WaterBlue:
        return QColor(155, 248, 255);
    case Pink:
        return QColor(255, 164, 219);
    default:
        return std::nullopt;
    }
}

bool hasStripes(int index)
{
    return index == DarkBlueStripe;
}

QList<QRect> stripeBands(int width, int height)
{
    QList<QRect> bands;
    // A height of 400 gives 13, so the bands start at 16, 48 and on to 432.
    const int last = height / BandPeriod + 1;
    for (int i = 0; i <= last; ++i)
        bands.append(QRect(0, BandPeriod * i + BandHeight, width, BandHeight));
    return bands;
}

} // namespace InnerPattern
