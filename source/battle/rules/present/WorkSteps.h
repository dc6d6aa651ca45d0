// The arithmetic of the battle's timed works that is not colour: the wrap of a scrolling texture
// window and the row countdown of palette cycling.
#pragma once

#include <cstdint>

namespace Battle {

// One drawn frame of a texture scroll: offset - speed, wrapped into 0..length by one length.
std::int32_t StepTextureScroll(std::int32_t offset, std::int32_t speed, std::int32_t length);

// The countdown and row of a palette cycle.
struct PaletteCycle {
    std::int32_t row = 0;
    std::int32_t count = 0;
    std::int32_t period = 0;
    std::int32_t countdown = 0;
};
// One drawn frame: true when the countdown ran out and the cycle moved to its next row (back to 0
// after the last); the countdown then starts again from the period.
bool StepPaletteCycle(PaletteCycle& cycle);

} // namespace Battle
