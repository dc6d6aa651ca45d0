// The defence-magic master, indexed by defence-magic id 0-15. Columns: name TextID (1193 + id),
// description TextID (1313 + id), price in gold, cut value, group (5 for every spell). Every defence
// magic's icon mark is 45. Row 0 is no defence magic.
#pragma once

#include "foundation/text/GameText.h"

#include <array>

namespace GameWork {

struct DefenceMagicRow {
    TextID name;
    TextID description;
    int price;
    int cut;
    int group;
};

constexpr int kDefenceMagicCount = 16;

inline constexpr std::array<DefenceMagicRow, kDefenceMagicCount> DefenceMagicTable = {{
    {1193, 1313, 0, 0, 0},       // 0 empty
    {1194, 1314, 500, 50, 5},    // 1 M Guard
    {1195, 1315, 5000, 75, 5},   // 2 M Guard+
    {1196, 1316, 50000, 100, 5}, // 3 M Guard DX
    {1197, 1317, 10000, 70, 5},  // 4 Drain Magic H
    {1198, 1318, 25000, 85, 5},  // 5 Drain M+
    {1199, 1319, 2500, 60, 5},   // 6 Absorb Magic
    {1200, 1320, 10000, 70, 5},  // 7 Absorb M+
    {1201, 1321, 15000, 75, 5},  // 8 Absorb M DX
    {1202, 1322, 30000, 80, 5},  // 9 M Guard H
    {1203, 1323, 18000, 70, 5},  // 10 Seal Bounce
    {1204, 1324, 50000, 90, 5},  // 11 Seal Bounce+
    {1205, 1325, 15000, 70, 5},  // 12 Drain Magic M
    {1206, 1326, 150000, 95, 5}, // 13 Drain Magic D
    {1207, 1327, 200000, 75, 5}, // 14 Stun Bounce
    {1208, 1328, 200000, 0, 5},  // 15 Bounce
}};

} // namespace GameWork
