// Raruzez (monster row 180) has no special skill of its own: the scenes that bring it into a battle
// draw one into the game record (World().ability), and the battle takes that as its skill
// (GetSlotSpecialSkill).
#pragma once

#include <array>
#include <cstdint>

namespace Battle {

inline constexpr int kRaruzezRow = 180;
// The skills it may draw, by (draw AND 31).
inline constexpr std::array<std::int32_t, 32> RaruzezSkillTable = {1,  1,  2,  3,  3,  3,  3,  5,  5,  5,  5,
                                                                   6,  7,  7,  7,  7,  10, 10, 11, 11, 11, 11,
                                                                   13, 15, 19, 22, 25, 29, 29, 29, 29, 32};

// One CRandom draw: writes entry (draw AND 31) into row 180's skill cell, which keeps it until the
// next draw, and returns it.
std::int32_t DrawRaruzezSkill();

} // namespace Battle
