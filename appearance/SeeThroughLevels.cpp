/*
 * Converts the main window's see-through level between its stored number, its check states and its
 * alpha value.
 */
#include "appearance/SeeThroughLevels.h"

namespace SeeThroughLevels {

int alphaBlendValue(int level)
{
    static constexpr int values[Count] = {214, 192, 128};
    // The level must already be in range, as levelToApply returns it.
    Q_ASSERT(level >= 0 && level < Count);
    return values[level];
}

std::optional<int> levelToApply(std::optional<qint32> stored)
{
    const qint32 level = stored.value_or(0);
    if (level < 0 || level >= Count)
        return std::nullopt;
    return level;
}

qint32 levelToStore(bool secondChecked, bool thirdChecked)
{
    qint32 level = 0;
    if (secondChecked)
        level = 1;
    // Tested last, so the third level wins.
    if (thirdChecked)
        level = 2;
    return level;
}

} // namespace SeeThroughLevels
