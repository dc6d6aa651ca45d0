// The armour master, indexed by armour id 0-31. Columns: name TextID (72 + id), description TextID
// (1277 + id), price in gold, defence, mark offset 0-2 (the icon mark is 31 + the offset). Row 0 is
// no armour.
#pragma once

#include "foundation/text/GameText.h"

#include <array>

namespace GameWork {

struct ArmorRow {
    TextID name;
    TextID description;
    int price;
    int defence;
    int markOffset;
};

constexpr int kArmorCount = 32;

inline constexpr std::array<ArmorRow, kArmorCount> ArmorTable = {{
    {72, 1277, 0, 0, 0},         // 0 empty
    {73, 1278, 10, 1, 1},        // 1 Shabby Rags
    {74, 1279, 280, 3, 1},       // 2 Tracksuit
    {75, 1280, 1600, 5, 2},      // 3 Linen Robe
    {76, 1281, 4300, 9, 1},      // 4 Cheap Suit
    {77, 1282, 5200, 12, 0},     // 5 Tin Armor
    {78, 1283, 8300, 16, 0},     // 6 Leather Armor
    {79, 1284, 12900, 18, 0},    // 7 Iron Belt
    {80, 1285, 17400, 21, 1},    // 8 Tengu Dogi
    {81, 1286, 23500, 25, 0},    // 9 Wooden Armor
    {82, 1287, 25600, 28, 0},    // 10 Light Armor
    {83, 1288, 30200, 31, 2},    // 11 Temo Cloak
    {84, 1289, 35300, 36, 1},    // 12 Battle Jacket
    {85, 1290, 40700, 40, 0},    // 13 Scale Mail
    {86, 1291, 43100, 45, 0},    // 14 Protector
    {87, 1292, 49900, 48, 0},    // 15 Chainmail
    {88, 1293, 55600, 53, 1},    // 16 Silver Bustier
    {89, 1294, 69700, 60, 0},    // 17 Leafed Armor
    {90, 1295, 75600, 64, 2},    // 18 Pliable Robe
    {91, 1296, 81400, 69, 0},    // 19 Expert Armor
    {92, 1297, 87300, 73, 0},    // 20 Brass Armor
    {93, 1298, 109200, 77, 1},   // 21 Metal Jacket
    {94, 1299, 124500, 82, 0},   // 22 Mythril Mail
    {95, 1300, 163100, 88, 0},   // 23 Night Mail
    {96, 1301, 214500, 97, 0},   // 24 Cross Armor
    {97, 1302, 5100, 23, 0},     // 25 Magic Mail
    {98, 1303, 7500, 42, 2},     // 26 Elven Cloak
    {99, 1304, 11000, 54, 1},    // 27 Kaleidress
    {100, 1305, 123000, 99, 0},  // 28 Battle Clad
    {101, 1306, 90000, 94, 2},   // 29 Dark Gown
    {102, 1307, 150000, 108, 0}, // 30 Fishskin Coat
    {103, 1308, 4, 128, 0},      // 31 Bone Armor
}};

} // namespace GameWork
