// The player-class table: what the battle reads in place of a monster row for player-shaped
// fighters, indexed by the character class (a player's Param "type", or the class a transformed
// monster has taken, BT_STAT "target").
#pragma once

#include <array>
#include <cstdint>

namespace Battle {

inline constexpr int kClassRows = 9;

struct ClassRow {
    float forward;             // 100 to 120: distance the direction of an action reads
    float back;                // -100 to -170: distance the direction of an action reads
    std::int32_t weaponPart;   // model part that holds the weapon (and carries the weapon trail)
    std::int32_t bowPart;      // model part that holds a bow
    std::int32_t shieldPart;   // model part that holds the shield
    std::int32_t skill;        // special skill: 1-8 for classes 0-7, 0 for class 8
    std::int32_t trailAxis;    // weapon trail axis: 0 x, 1 y, 2 z
    std::int32_t heightOffset; // 0, 30, 50 or 100, added to the model height
    std::int32_t heightClass;  // index into SizeClassTable
    std::int32_t widthClass;   // index into SizeClassTable
};

inline constexpr std::array<ClassRow, kClassRows> ClassTable = {{
    {100.0f, -120.0f, 4, 7, 6, 1, 1, 50, 2, 1},
    {110.0f, -110.0f, 4, 7, 6, 2, 1, 30, 2, 1},
    {100.0f, -110.0f, 8, 11, 10, 3, 1, 30, 2, 1},
    {100.0f, -110.0f, 5, 8, 7, 4, 1, 50, 1, 1},
    {120.0f, -120.0f, 4, 7, 6, 5, 1, 0, 2, 2},
    {100.0f, -170.0f, 5, 8, 7, 6, 0, 0, 2, 2},
    {100.0f, -130.0f, 6, 9, 8, 7, 1, 50, 2, 1},
    {100.0f, -100.0f, 4, 8, 7, 8, 2, 100, 0, 2},
    {100.0f, -120.0f, 5, 8, 7, 0, 1, 50, 2, 1},
}};

} // namespace Battle
