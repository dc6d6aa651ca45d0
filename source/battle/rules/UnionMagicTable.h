// The spell a side casts when its partner also has attack-magic uses left, by the side fighter's
// attack-magic id 0-36: the meteor, freeze and plasma lines and the monsters' breath spells give the
// Mega spells (31-33), the stealing spells Giga Drain (34), the curses Heavensgate (36), Teleport
// and Mirror Image Sword Dancer (35); the union spells give themselves.
#pragma once

#include <array>

namespace Battle {

inline constexpr std::array<int, 37> UnionMagicTable = {
    0,                                      // 0 none
    31, 31, 31,                             // 1-3 meteor line
    32, 32, 32,                             // 4-6 freeze line
    33, 33, 33,                             // 7-9 plasma line
    34, 34,                                 // 10-11 seals
    36, 36, 36,                             // 12-14 curse, sleepy time, no spell
    34, 34, 34, 34,                         // 15-18 pickpocket, mug, drain, swap
    36,                                     // 19 banish
    35, 35,                                 // 20-21 teleport, mirror image
    36,                                     // 22 rust
    31, 31, 31, 31, 31, 31, 31, 31,         // 23-30 monster spells
    31, 32, 33, 34, 35, 36,                 // 31-36 union spells
};

// The union spell of a spell id; 0 for an id outside the table.
inline constexpr int UnionMagicOf(int spell) {
    return spell >= 0 && spell < static_cast<int>(UnionMagicTable.size())
               ? UnionMagicTable[static_cast<std::size_t>(spell)]
               : 0;
}

} // namespace Battle
