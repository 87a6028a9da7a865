#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <optional>

// The inner layer window's patterns by their index TForm2::Inner (stored as "InnerType").
namespace InnerPattern {

enum Index { None = 0, WaterBlue = 1, Pink = 2, DarkBlueStripe = 3 };

inline constexpr QColor White{255, 255, 255};
inline constexpr QColor Navy{0, 0, 160};
inline constexpr int BandHeight = 16;
inline constexpr int BandPeriod = 32;

// The client fill of an index 0..3; none for any other index.
std::optional<QColor> fillColour(int index);
bool hasStripes(int index);
// The navy bands over a client area of that size: (height / 32) + 2 of them, 16 pixels
// high every 32 rows from row 16, the last ones partly or wholly below the area.
QList<QRect> stripeBands(int width, int height);

} // namespace InnerPattern
