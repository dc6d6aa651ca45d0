// The board cursor: the player picks a square or a target.
// Stand-in until the movement issue: keeps its four values and its table of steps, and keeps fast-forward
// off while it lives in a game that is not online. It ends in its first step.
#pragma once

#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"

#include <array>
#include <cstdint>

namespace Game {

class CoCursorMove : public EndsAtFirstStep, public NoSkipOffline {
public:
    CoCursorMove(int a, int b, int c, int d) : values{a, b, c, d} {}

    std::array<int, 4> values;
    std::array<std::int32_t, 38> steps{-4, 0,  -1, 0,  0, 4, 0,  1, -1, -4, 0,  -1, 0,  1, 4, 0, 1, 0, 0,
                                       -4, -4, -1, -1, 0, 4, -4, 1, -1, 0,  -4, 4,  -1, 1, 0, 4, 4, 1, 1};
};

} // namespace Game
