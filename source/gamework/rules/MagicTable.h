// The field-magic master, indexed by field-magic id 0-48. Columns: name TextID, description TextID,
// price in gold, grudge added to the target's grudge when the spell is cast at it, group (what the
// inspect screen shows: 0 Heal, 1 Assist, 2 Power Up, 3 Obstruct, 4 Move, 5 Other, 6 Weaken, 7-11
// Attack, where 7 is magma, 8 ice, 9 volt, 10 quake and 11 bombs), icon mark. Row 0 is the empty slot:
// its price, the largest int, sorts empty slots after every spell. What a spell does when cast is in
// MagicEffectTable.
#pragma once

#include "foundation/text/GameText.h"

#include <array>

namespace GameWork {

struct MagicRow {
    TextID name;
    TextID description;
    int price;
    int grudge;
    int group;
    int icon;
};

constexpr int kMagicCount = 49;

inline constexpr std::array<MagicRow, kMagicCount> MagicTable = {{
    {3341, 1402, 2147483647, 0, 0, 0}, // 0 empty
    {3342, 1403, 300, 8, 9, 41},       // 1 Volt
    {3343, 1404, 10000, 18, 9, 41},    // 2 Volt DX
    {3344, 1405, 500, 10, 7, 39},      // 3 Magma
    {3345, 1406, 20000, 24, 7, 39},    // 4 Magma DX
    {3346, 1407, 15000, 21, 8, 40},    // 5 Ice DX
    {3347, 1408, 12800, 15, 11, 43},   // 6 Flash Bomb
    {3348, 1409, 1200, 3, 3, 17},      // 7 Sore Feet
    {3349, 1410, 1600, 6, 3, 20},      // 8 Time Out
    {3350, 1411, 2000, 10, 3, 144},    // 9 Sleepy Time
    {3351, 1412, 1400, 10, 3, 34},     // 10 Cobra Strike
    {3352, 1413, 5000, 10, 3, 12},     // 11 Curse
    {3353, 1414, 1300, 6, 3, 145},     // 12 Squall
    {3354, 1415, 3200, 6, 4, 149},     // 13 Transfer
    {3355, 1416, 4000, 8, 3, 19},      // 14 Seal
    {3356, 1417, 300, 2, 3, 18},       // 15 Fraidy Cat
    {3357, 1418, 200, 4, 3, 146},      // 16 Atrophy
    {3358, 1419, 200, 4, 3, 146},      // 17 Tenderize
    {3359, 1420, 200, 4, 3, 146},      // 18 Slow
    {3360, 1421, 5000, 15, 3, 146},    // 19 Down
    {3361, 1422, 200, 4, 3, 146},      // 20 Daze
    {3362, 1423, 2600, 8, 3, 14},      // 21 Haunt
    {3363, 1424, 8000, 15, 3, 144},    // 22 Sozzle
    {3364, 1425, 6000, 18, 4, 149},    // 23 C'mere!
    {3365, 1426, 18500, 18, 4, 149},   // 24 Telekinesis
    {3366, 1427, 700, 4, 3, 46},       // 25 Assault
    {3367, 1428, 15000, 10, 3, 47},    // 26 Local Assault
    {3368, 1429, 80000, 25, 3, 47},    // 27 Army Attack
    {3369, 1430, 40000, 25, 3, 153},   // 28 Puppeteer
    {3370, 1431, 1300, 4, 5, 153},     // 29 Beast Tamer
    {3371, 1432, 1800, 0, 1, 148},     // 30 Samaritan
    {3372, 1433, 50000, 30, 3, 150},   // 31 Vacuum
    {3373, 1434, 1200, 8, 3, 147},     // 32 Purse Cutter
    {3374, 1435, 3000, 5, 3, 150},     // 33 Mix-up
    {3375, 1436, 24000, 20, 3, 152},   // 34 Countdown
    {3376, 1437, 80000, 0, 5, 56},     // 35 Mystery
    {3377, 1438, 3000, 10, 9, 41},     // 36 Volt+
    {3378, 1439, 5000, 17, 7, 39},     // 37 Magma+
    {3379, 1440, 400, 9, 8, 40},       // 38 Ice
    {3380, 1441, 4000, 19, 8, 40},     // 39 Ice+
    {3381, 1442, 5000, 15, 10, 42},    // 40 Quake
    {3382, 1443, 14000, 20, 10, 42},   // 41 Quake+
    {3383, 1444, 42000, 25, 10, 42},   // 42 Quake DX
    {3384, 1445, 40000, 20, 11, 43},   // 43 Crash Bomb
    {3385, 1446, 100000, 0, 11, 151},  // 44 Mean Missile
    {3386, 1447, 100000, 0, 3, 151},   // 45 Soul Shuffle
    {3387, 1448, 100000, 0, 3, 151},   // 46 Status Storm
    {3388, 1449, 100000, 0, 3, 151},   // 47 Goofy Ghost
    {3389, 1450, 100000, 0, 3, 151},   // 48 Mad Mirage
}};

} // namespace GameWork
