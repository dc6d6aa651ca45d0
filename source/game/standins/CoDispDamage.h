// Shows a damage value on the board.
// Stand-in until the movement issue: keeps the value and its table of digit offsets. It ends in its
// first step.
#pragma once

#include "game/standins/EndsAtFirstStep.h"

#include <array>
#include <cstdint>

namespace Game {

class CoDispDamage : public EndsAtFirstStep {
public:
    explicit CoDispDamage(int value) : value(value) {}

    // Low half first: the pairs (0, 0), (0, 0), (5, -5), (0, 0), (9, 0), (-9, 0), (14, 5), (-5, -14).
    static constexpr std::uint32_t Pair(int low, int high) {
        return (static_cast<std::uint32_t>(low) & 0xFFFFu) | (static_cast<std::uint32_t>(high) << 16);
    }

    int value;
    std::array<std::uint32_t, 8> offsets{Pair(0, 0), Pair(0, 0),  Pair(5, -5), Pair(0, 0),
                                         Pair(9, 0), Pair(-9, 0), Pair(14, 5), Pair(-5, -14)};
};

} // namespace Game
