// The treasures' chances, one row per treasure number 0-99: the weight by which a village yields
// the treasure at the start of a day, and the chance in 10000 with which a square search finds it.
#pragma once

#include <array>
#include <cstdint>

namespace Game {

struct TreasureChance {
    std::int32_t weight;
    std::int32_t findChance;
};

// The weights add up to kTreasureWeightTotal.
extern const std::array<TreasureChance, 100> TreasureChanceTable;
constexpr std::int32_t kTreasureWeightTotal = 612;

} // namespace Game
