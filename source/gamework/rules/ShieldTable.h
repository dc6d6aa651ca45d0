// The shield master, indexed by shield id 0-27. Columns: name TextID (4173 + id), description TextID
// (1453 + id), price in gold, strength, shape 1-3, special 0-5 (read by the battle rules). Every
// shield's icon mark is 30. Row 0 is no shield.
#pragma once

#include "foundation/text/GameText.h"

#include <array>

namespace GameWork {

struct ShieldRow {
    TextID name;
    TextID description;
    int price;
    int strength;
    int shape;
    int special;
};

constexpr int kShieldCount = 28;

inline constexpr std::array<ShieldRow, kShieldCount> ShieldTable = {{
    {4173, 1453, 0, 0, 0, 0},       // 0 empty
    {4174, 1454, 10, 1, 1, 0},      // 1 Cheap Shield
    {4175, 1455, 320, 3, 2, 0},     // 2 Wooden Shield
    {4176, 1456, 2000, 5, 3, 0},    // 3 Bronze Shield
    {4177, 1457, 5400, 7, 1, 0},    // 4 Iron Shield
    {4178, 1458, 8700, 10, 2, 0},   // 5 Round Shield
    {4179, 1459, 14300, 12, 3, 0},  // 6 Large Shield
    {4180, 1460, 19700, 15, 1, 0},  // 7 Steel Shield
    {4181, 1461, 36400, 20, 2, 0},  // 8 Shell Shield
    {4182, 1462, 40500, 24, 3, 0},  // 9 Mulish Guard
    {4183, 1463, 49200, 27, 1, 0},  // 10 Warrior Shield
    {4184, 1464, 52200, 31, 2, 0},  // 11 Metal Shield
    {4185, 1465, 61500, 36, 3, 0},  // 12 Battle Shield
    {4186, 1466, 76100, 40, 1, 0},  // 13 Spiked Shield
    {4187, 1467, 88400, 47, 2, 0},  // 14 Expert Guard
    {4188, 1468, 107600, 58, 3, 0}, // 15 Knight Shield
    {4189, 1469, 184600, 64, 1, 0}, // 16 Aura Shield
    {4190, 1470, 21000, 51, 2, 4},  // 17 Sun Shield
    {4191, 1471, 3400, 58, 3, 0},   // 18 Magic Shield
    {4192, 1472, 10000, 20, 1, 0},  // 19 GoddessGuard
    {4193, 1473, 13000, 70, 2, 0},  // 20 Last Resort
    {4194, 1474, 10, 24, 3, 3},     // 21 Moon Shield
    {4195, 1475, 50000, 12, 1, 0},  // 22 Toy Shield
    {4196, 1476, 1250, 25, 2, 0},   // 23 Hero Shield
    {4197, 1477, 1000000, 2, 3, 2}, // 24 Glitzy Shield
    {4198, 1478, 10000, 58, 1, 0},  // 25 Mirage Shield
    {4199, 1479, 113000, 80, 2, 5}, // 26 Demon Shield
    {4200, 1480, 4, 97, 3, 1},      // 27 Bloody Guard
}};

} // namespace GameWork
