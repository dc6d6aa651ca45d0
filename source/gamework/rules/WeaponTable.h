// The weapon master, indexed by weapon id 0-75. Columns: name TextID (4677 + id), description TextID
// (1584 + id), price in gold, attack, weapon type (0 fists and claws, 1 swords, 2 axes, 3 knives,
// 4 hammers and maces, 5 rods, 6 spears and lances, 7 bows), model variant (the held weapon model
// 0-22 of the character's 24 weapon models). Row 0 is no weapon.
//
// The model variant follows the type. Each type owns a run of the held weapon models: type 0 the
// gloves 0-1, type 1 the swords 2-6, type 2 the axes 7-8, type 3 the knives 9-10, type 4 the maces
// 11-14, type 5 the wands 15-17, type 6 the spears 18-20 and type 7 the bows 21-22. The weapons of a
// type take the models of its run in turn, in id order: the n-th weapon of the type (counting from
// 0) takes model first + n mod (models in the run).
#pragma once

#include "foundation/text/GameText.h"

#include <array>

namespace GameWork {

struct WeaponRow {
    TextID name;
    TextID description;
    int price;
    int attack;
    int type;
    int model;
};

constexpr int kWeaponCount = 76;
constexpr int kWeaponTypeCount = 8;

inline constexpr std::array<WeaponRow, kWeaponCount> WeaponTable = {{
    {4677, 1584, 0, 0, 0, 0},         // 0 empty
    {4678, 1585, 40, 2, 1, 2},        // 1 Cheap Sword
    {4679, 1586, 450, 4, 3, 9},       // 2 Steak Knife
    {4680, 1587, 2500, 8, 4, 11},     // 3 Club
    {4681, 1588, 5600, 12, 2, 7},     // 4 Hand Axe
    {4682, 1589, 6800, 16, 5, 15},    // 5 Light Rod
    {4683, 1590, 9200, 20, 1, 3},     // 6 Raid Blade
    {4684, 1591, 11600, 25, 7, 21},   // 7 Light Bow
    {4685, 1592, 14000, 27, 3, 10},   // 8 Survival Knife
    {4686, 1593, 17600, 30, 0, 0},    // 9 Power Band
    {4687, 1594, 21200, 34, 2, 8},    // 10 Tomahawk
    {4688, 1595, 26000, 39, 1, 4},    // 11 Broadsword
    {4689, 1596, 30800, 43, 7, 22},   // 12 Longbow
    {4690, 1597, 35300, 48, 1, 5},    // 13 Savage Sword
    {4691, 1598, 41500, 54, 6, 18},   // 14 Javelin
    {4692, 1599, 47700, 60, 4, 12},   // 15 Heavy Mace
    {4693, 1600, 54800, 66, 2, 7},    // 16 Battleaxe
    {4694, 1601, 62000, 73, 0, 1},    // 17 Iron Grip
    {4695, 1602, 69200, 77, 3, 9},    // 18 Ken's Shiv
    {4696, 1603, 77400, 83, 5, 16},   // 19 Iron Rod
    {4697, 1604, 86000, 88, 6, 19},   // 20 Lance
    {4698, 1605, 95500, 93, 7, 21},   // 21 Eagle Bow
    {4699, 1606, 105200, 96, 7, 22},  // 22 Hawk Bow
    {4700, 1607, 114900, 100, 2, 8},  // 23 Greataxe
    {4701, 1608, 125700, 107, 1, 6},  // 24 Expert Sword
    {4702, 1609, 137500, 114, 6, 20}, // 25 Long Spear
    {4703, 1610, 149600, 119, 4, 13}, // 26 Warhammer
    {4704, 1611, 164300, 124, 5, 17}, // 27 Ceramic Rod
    {4705, 1612, 179800, 130, 0, 0},  // 28 Battlefist
    {4706, 1613, 199900, 135, 6, 18}, // 29 Steel Spear
    {4707, 1614, 224700, 141, 6, 19}, // 30 Trident
    {4708, 1615, 249500, 145, 3, 10}, // 31 Battle Cutter
    {4709, 1616, 279300, 152, 2, 7},  // 32 Wild Axe
    {4710, 1617, 309000, 157, 7, 21}, // 33 Shinobi Bow
    {4711, 1618, 359100, 161, 4, 14}, // 34 Mega Hammer
    {4712, 1619, 429600, 166, 1, 2},  // 35 Dragonslayer
    {4713, 1620, 6900, 166, 1, 3},    // 36 Inferno Sword
    {4714, 1621, 66600, 136, 1, 4},   // 37 Majin Sword
    {4715, 1622, 35000, 49, 1, 5},    // 38 Anubis Sword
    {4716, 1623, 6900, 33, 1, 6},     // 39 Chance Blade
    {4717, 1624, 40, 62, 1, 2},       // 40 Joker Sword
    {4718, 1625, 200, 32, 1, 3},      // 41 Vision Sword
    {4719, 1626, 560, 29, 1, 4},      // 42 Rogue Sword
    {4720, 1627, 1620, 46, 1, 5},     // 43 Charm Saber
    {4721, 1628, 2700, 53, 1, 6},     // 44 Indra Blade
    {4722, 1629, 4, 185, 1, 2},       // 45 Draco Blade
    {4723, 1630, 136660, 172, 1, 3},  // 46 Nihilist Sword
    {4724, 1631, 560, 42, 2, 8},      // 47 Killer Axe
    {4725, 1632, 1620, 19, 2, 7},     // 48 Wood Axe
    {4726, 1633, 95000, 155, 2, 8},   // 49 Mad Axe
    {4727, 1634, 1000000, 3, 2, 7},   // 50 SSR Axe
    {4728, 1635, 40, 150, 4, 11},     // 51 Toy Hammer
    {4729, 1636, 200, 94, 4, 12},     // 52 Mjollnir
    {4730, 1637, 560, 140, 4, 13},    // 53 Lucky Mallet
    {4731, 1638, 6900, 53, 5, 15},    // 54 Dream Rod
    {4732, 1639, 42730, 75, 5, 16},   // 55 Rebound Rod
    {4733, 1640, 560, 14, 3, 9},      // 56 Scalpel
    {4734, 1641, 24000, 42, 3, 10},   // 57 Hitman Knife
    {4735, 1642, 2700, 158, 3, 9},    // 58 Meteor Knife
    {4736, 1643, 4200, 13, 3, 10},    // 59 Poison Knife
    {4737, 1644, 6900, 33, 3, 9},     // 60 Carving Knife
    {4738, 1645, 560, 168, 6, 20},    // 61 Unicorn Spear
    {4739, 1646, 1620, 150, 6, 18},   // 62 Neptune Pike
    {4740, 1647, 2700, 125, 6, 19},   // 63 Drill Lance
    {4741, 1648, 4200, 83, 6, 20},    // 64 Ice Javelin
    {4742, 1649, 200, 92, 7, 22},     // 65 Cupid's Bow
    {4743, 1650, 560, 96, 7, 21},     // 66 Hercules Bow
    {4744, 1651, 1620, 74, 7, 22},    // 67 Full Moon Bow
    {4745, 1652, 2700, 18, 7, 21},    // 68 Starter Bow
    {4746, 1653, 4200, 91, 7, 22},    // 69 Sleep Bow
    {4747, 1654, 6900, 168, 7, 21},   // 70 Heavenly Bow
    {4748, 1655, 40, 103, 0, 1},      // 71 Feline Claws
    {4749, 1656, 125, 143, 0, 0},     // 72 Dragon Claws
    {4750, 1657, 100000, 90, 0, 1},   // 73 Diamond Fist
    {4751, 1658, 1620, 119, 0, 0},    // 74 Kaiser Fist
    {4752, 1659, 2700, 144, 0, 1},    // 75 Rigid Claws
}};

// The icon mark of each weapon type.
inline constexpr std::array<int, kWeaponTypeCount> WeaponIconTable = {26, 22, 23, 27, 28, 29, 24, 25};

} // namespace GameWork
