// The attack-magic master, indexed by attack-magic id 0-36. Columns: name TextID (35 + id),
// description TextID (1240 + id; 0 for the monsters' spells 23-36, which have none), price in gold,
// power, group (7 the meteor, 8 the freeze and 9 the plasma line, 5 the rest), element 0-6 (read by
// the battle rules). Every attack magic's icon mark is 44. Row 0 is no attack magic.
#pragma once

#include "foundation/text/GameText.h"

#include <array>

namespace GameWork {

struct AttackMagicRow {
    TextID name;
    TextID description;
    int price;
    int power;
    int group;
    int element;
};

constexpr int kAttackMagicCount = 37;

inline constexpr std::array<AttackMagicRow, kAttackMagicCount> AttackMagicTable = {{
    {35, 1240, 0, 0, 0, 0},      // 0 empty
    {36, 1241, 10000, 5, 7, 1},  // 1 Meteor
    {37, 1242, 28000, 12, 7, 1}, // 2 Meteora
    {38, 1243, 55000, 24, 7, 1}, // 3 Meteodara
    {39, 1244, 8000, 4, 8, 2},   // 4 Freeze
    {40, 1245, 20000, 10, 8, 2}, // 5 Freezara
    {41, 1246, 40000, 20, 8, 2}, // 6 Freezdara
    {42, 1247, 5000, 3, 9, 3},   // 7 Plasma
    {43, 1248, 14800, 8, 9, 3},  // 8 Plasmara
    {44, 1249, 30000, 16, 9, 3}, // 9 Plasmadara
    {45, 1250, 2200, 3, 5, 5},   // 10 Seal Magic A
    {46, 1251, 12000, 4, 5, 5},  // 11 Seal Magic D
    {47, 1252, 40000, 10, 5, 6}, // 12 Curse
    {48, 1253, 80000, 0, 5, 6},  // 13 Sleepy Time
    {49, 1254, 0, 0, 5, 0},      // 14 - - -
    {50, 1255, 1500, 0, 5, 5},   // 15 Pickpocket
    {51, 1256, 15000, 0, 5, 5},  // 16 Mug
    {52, 1257, 9800, 0, 5, 5},   // 17 Drain
    {53, 1258, 25000, 0, 5, 5},  // 18 Swap
    {54, 1259, 444000, 0, 5, 6}, // 19 Banish
    {55, 1260, 20000, 4, 5, 4},  // 20 Teleport
    {56, 1261, 36000, 6, 5, 4},  // 21 Mirror Image
    {57, 1262, 98000, 20, 5, 6}, // 22 Rust
    {58, 0, 0, 5, 5, 0},         // 23 Berserk
    {59, 0, 0, 5, 5, 0},         // 24 Breath
    {60, 0, 0, 5, 5, 0},         // 25 Tornado
    {61, 0, 0, 5, 5, 0},         // 26 Tidal Wave
    {62, 0, 0, 5, 5, 0},         // 27 Quake
    {63, 0, 0, 5, 5, 0},         // 28 Electrospark
    {64, 0, 0, 5, 5, 0},         // 29 Iron-slicing Sword
    {65, 0, 0, 5, 5, 0},         // 30 Troll Toll
    {66, 0, 0, 40, 5, 1},        // 31 Mega Meteor
    {67, 0, 0, 40, 5, 2},        // 32 Mega Freeze
    {68, 0, 0, 40, 5, 3},        // 33 Mega Plasma
    {69, 0, 0, 0, 5, 5},         // 34 Giga Drain
    {70, 0, 0, 40, 5, 4},        // 35 Sword Dancer
    {71, 0, 0, 40, 5, 6},        // 36 Heavensgate
}};

} // namespace GameWork
