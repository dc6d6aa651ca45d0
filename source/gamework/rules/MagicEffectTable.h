// What each field magic does when it is cast, indexed by field-magic id 0-48 (row 0 is the empty
// entry). Columns: kind, the branch of the cast that plays the spell, and param, whose meaning depends
// on the kind:
//   0 magma, 1 ice, 2 quake, 6 volt, 7 bombs: the base power of the field damage formula;
//   3 status spells: the status slot the spell sets;
//   10 assaults: 0 Assault (the monsters of one square), 1 Local Assault (the target's towns),
//      2 Army Attack (every village of a continent);
//   11 swaps: 0 Mix-up, 1 Soul Shuffle;
//   17 Spite 'Em: 0 Mean Missile, 1 Goofy Ghost, 2 Status Storm, 3 Mad Mirage;
//   4 Squall, 5 Transfer, 8 Purse Cutter, 9 Vacuum, 12 C'mere!, 13 Samaritan, 14 Telekinesis,
//   15 Mystery, 16 Beast Tamer: 0.
#pragma once

#include "gamework/rules/MagicTable.h"

#include <array>

namespace GameWork {

struct MagicEffect {
    int kind;
    int param;
};

inline constexpr std::array<MagicEffect, kMagicCount> MagicEffectTable = {{
    {0, 0},  // 0 empty
    {6, 2},  // 1 Volt
    {6, 20}, // 2 Volt DX
    {0, 6},  // 3 Magma
    {0, 24}, // 4 Magma DX
    {1, 22}, // 5 Ice DX
    {7, 18}, // 6 Flash Bomb
    {3, 3},  // 7 Sore Feet
    {3, 24}, // 8 Time Out
    {3, 1},  // 9 Sleepy Time
    {3, 8},  // 10 Cobra Strike
    {3, 5},  // 11 Curse
    {4, 0},  // 12 Squall
    {5, 0},  // 13 Transfer
    {3, 7},  // 14 Seal
    {3, 2},  // 15 Fraidy Cat
    {3, 11}, // 16 Atrophy
    {3, 12}, // 17 Tenderize
    {3, 13}, // 18 Slow
    {3, 22}, // 19 Down
    {3, 19}, // 20 Daze
    {3, 6},  // 21 Haunt
    {3, 28}, // 22 Sozzle
    {12, 0}, // 23 C'mere!
    {14, 0}, // 24 Telekinesis
    {10, 0}, // 25 Assault
    {10, 1}, // 26 Local Assault
    {10, 2}, // 27 Army Attack
    {3, 29}, // 28 Puppeteer
    {16, 0}, // 29 Beast Tamer
    {13, 0}, // 30 Samaritan
    {9, 0},  // 31 Vacuum
    {8, 0},  // 32 Purse Cutter
    {11, 0}, // 33 Mix-up
    {3, 30}, // 34 Countdown
    {15, 0}, // 35 Mystery
    {6, 10}, // 36 Volt+
    {0, 14}, // 37 Magma+
    {1, 4},  // 38 Ice
    {1, 12}, // 39 Ice+
    {2, 8},  // 40 Quake
    {2, 16}, // 41 Quake+
    {2, 26}, // 42 Quake DX
    {7, 28}, // 43 Crash Bomb
    {17, 0}, // 44 Mean Missile
    {11, 1}, // 45 Soul Shuffle
    {17, 2}, // 46 Status Storm
    {17, 1}, // 47 Goofy Ghost
    {17, 3}, // 48 Mad Mirage
}};

} // namespace GameWork
