// The tables of the computer's command choice: the cumulative weights of the weighted pick, the
// reasoning chance of a monster by rank, and the threat category of an attack magic.
#pragma once

#include <array>
#include <cstdint>

namespace Battle {

// Four cumulative thresholds (0-255) for the commands 0-3; the last is always 255.
using CpuWeightRow = std::array<std::int32_t, 4>;
inline constexpr int kCpuWeightRows = 16;
// The row a player character uses.
inline constexpr int kCpuPlayerWeightRow = 15;

// The acting side's weights; a monster uses the offence row of its monster row.
inline constexpr std::array<CpuWeightRow, kCpuWeightRows> CpuOffenceWeights = {{
    {204, 216, 242, 255},
    {114, 204, 229, 255},
    {114, 127, 229, 255},
    {114, 127, 165, 255},
    {12, 216, 242, 255},
    {102, 216, 242, 255},
    {25, 140, 242, 255},
    {25, 140, 178, 255},
    {12, 38, 242, 255},
    {89, 119, 242, 255},
    {30, 119, 242, 255},
    {33, 63, 178, 255},
    {12, 25, 51, 255},
    {89, 119, 153, 255},
    {30, 119, 153, 255},
    {51, 89, 204, 255},
}};

// The defending side's weights; a monster uses the defence row of its monster row.
inline constexpr std::array<CpuWeightRow, kCpuWeightRows> CpuDefenceWeights = {{
    {211, 224, 249, 255},
    {122, 224, 249, 255},
    {114, 140, 249, 255},
    {114, 145, 191, 255},
    {12, 216, 249, 255},
    {102, 224, 249, 255},
    {25, 147, 249, 255},
    {25, 147, 191, 255},
    {25, 63, 255, 255},
    {102, 127, 249, 255},
    {22, 124, 252, 255},
    {33, 63, 191, 255},
    {12, 38, 51, 255},
    {102, 127, 153, 255},
    {25, 127, 153, 255},
    {63, 119, 252, 255},
}};

// A monster's rank (0-7) gives an index into ChanceSteps: the percent chance that it reasons about
// its command in an exchange instead of taking the weighted pick.
inline constexpr std::array<std::int32_t, 8> CpuRankChanceIndex = {0, 5, 6, 7, 7, 7, 7, 0};
inline constexpr std::array<std::int32_t, 8> ChanceSteps = {0, 1, 5, 10, 30, 50, 75, 100};

// How much the defender has to fear from an attack magic beyond its damage: 1 Pickpocket, Drain,
// Swap, Tidal Wave; 2 Curse, Mug, Tornado, Troll Toll; 3 Seal Magic A, Sleepy Time, Rust, Quake;
// 4 Seal Magic D, Giga Drain; 5 Banish; 0 every other (damage magics, and no magic).
constexpr int AttackMagicThreat(unsigned int magic) {
    switch (magic) {
    case 15: case 17: case 18: case 26: return 1;
    case 12: case 16: case 25: case 30: return 2;
    case 10: case 13: case 22: case 27: return 3;
    case 11: case 34: return 4;
    case 19: return 5;
    default: return 0;
    }
}

} // namespace Battle
