// Slip Away: where its smoke puffs start and how they drift, and what monster 175 takes with it.
#pragma once

#include <array>

namespace Battle {

// One puff: its start (x, y, z, 1) and its x speed per frame (y 5 and z -5 are fixed).
struct SlipAwayPuff {
    std::array<float, 4> position{0, 0, 0, 1};
    float speedX = 0;
};

// Four CRandom draws, in this order: y = P.y - ((a & 0x7f) + 400); x = 2 P.x + 127 - (b & 0xff);
// z = P.z + 127 - (c & 0xff); the x speed -15 - (d & 7) when x > 0, else 15 + (d & 7), so the
// puff drifts towards the middle of the stage from beyond the user.
SlipAwayPuff DrawSlipAwayPuff(const float* userPosition);

// What the fleeing user takes from its opponent (the loss mask of the clearing): everything (items,
// magic and money, 7) for monster row 175, nothing (0) for anyone else.
int SlipAwayLossMask(bool userIsMonster175);

} // namespace Battle
