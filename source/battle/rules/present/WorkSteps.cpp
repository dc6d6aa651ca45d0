/*
 * Advances scrolling textures and palette cycles by one drawn frame.
 */
#include "battle/rules/present/WorkSteps.h"

namespace Battle {

std::int32_t StepTextureScroll(std::int32_t offset, std::int32_t speed, std::int32_t length) {
    offset -= speed;
    // With length 64, offset 3 and speed 5 give -2, which wraps to 62; an offset of exactly 64
    // stays.
    if (offset < 0)
        offset += length;
    else if (offset > length)
        offset -= length;
    return offset;
}

bool StepPaletteCycle(PaletteCycle& cycle) {
    if (--cycle.countdown > 0) return false;
    cycle.countdown = cycle.period;
    if (++cycle.row >= cycle.count) cycle.row = 0;
    return true;
}

} // namespace Battle
