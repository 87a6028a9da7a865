#pragma once

#include <QtGlobal>
#include <optional>

// The main window's three see-through levels: index 0, 1, 2 for ActionSuke1..3, stored
// as "SukeLevel". The opacity is AlphaBlendValue / 255.
namespace SeeThroughLevels {

inline constexpr int Count = 3;
// The window's own opacity until a level is applied.
inline constexpr int InitialAlphaBlendValue = 210;

// 214, 192 and 128 for the levels 0, 1 and 2.
int alphaBlendValue(int level);
// The level that window creation applies for what "SukeLevel" read: 0 when the read
// failed, the stored index when it is 0..2, and none for any other value.
std::optional<int> levelToApply(std::optional<qint32> stored);
// "SukeLevel" at closing: 2 when the third level is checked, else 1 when the second is,
// else 0 (also when none is).
qint32 levelToStore(bool secondChecked, bool thirdChecked);

} // namespace SeeThroughLevels
