// The item master, indexed by item id 0-65. Columns: name TextID, description TextID, price in gold,
// grudge added to the target's grudge when the item is used on it, group (0 healing, 1 protection and
// detection, 2 food, 3 used on other players, 4 movement, 5 special), mark (the glyph of the item's
// icon). Row 0 is the empty slot: its price, the largest int, sorts empty slots after every item.
//
// ItemTable is the table the game reads and is writable: the pocket sort rewrites the price of the
// Magic Meds (item 38) from its holder's money. ItemTableRows keeps the values it starts from.
#pragma once

#include "foundation/text/GameText.h"

#include <array>

namespace GameWork {

struct ItemRow {
    TextID name;
    TextID description;
    int price;
    int grudge;
    int group;
    int mark;
};

constexpr int kItemCount = 66;
// The Magic Meds, whose price follows its holder's money.
constexpr int kItemMagicMeds = 38;
// Items 60-63 are the debit cards of players 0-3; their mark is the owner's (Goods::GetGoodsIcon).
constexpr int kItemFirstDebitCard = 60;

inline constexpr std::array<ItemRow, kItemCount> ItemTableRows = {{
    {3136, 1339, 2147483647, 0, 0, 0}, // 0 empty
    {3137, 1340, 600, 0, 0, 80},       // 1 Potion
    {3138, 1341, 1500, 0, 0, 81},      // 2 Elixir
    {3139, 1342, 20000, 0, 1, 82},     // 3 Revival
    {3140, 1343, 700, 0, 4, 112},      // 4 2 Spinner
    {3141, 1344, 2000, 0, 4, 113},     // 5 3 Spinner
    {3142, 1345, 5500, 0, 4, 114},     // 6 4 Spinner
    {3143, 1346, 16000, 0, 4, 115},    // 7 5 Spinner
    {3144, 1347, 8000, 0, 4, 105},     // 8 1 Crystal
    {3145, 1348, 5800, 0, 4, 106},     // 9 2 Crystal
    {3146, 1349, 3600, 0, 4, 107},     // 10 3 Crystal
    {3147, 1350, 1800, 0, 4, 108},     // 11 4 Crystal
    {3148, 1351, 1200, 0, 4, 109},     // 12 5 Crystal
    {3149, 1352, 900, 0, 4, 110},      // 13 6 Crystal
    {3150, 1353, 40000, 0, 5, 124},    // 14 Gold Bug
    {3151, 1354, 600, 0, 4, 119},      // 15 Town Warp
    {3152, 1355, 1100, 0, 4, 120},     // 16 Store Warp
    {3153, 1356, 15000, 0, 4, 121},    // 17 Guided Warp
    {3154, 1357, 800, 12, 3, 99},      // 18 Trap
    {3155, 1358, 20000, 15, 3, 102},   // 19 Charm Potion
    {3156, 1359, 5000, 0, 1, 90},      // 20 Magic Mirror
    {3157, 1360, 1500, 0, 0, 83},      // 21 Panacea
    {3158, 1361, 2100, 0, 0, 84},      // 22 Soul Mop
    {3159, 1362, 500, 0, 1, 86},       // 23 Trap Dodger
    {3160, 1363, 14000, 0, 4, 104},    // 24 Null Crystal
    {3161, 1364, 20000, 0, 4, 111},    // 25 Multi Crystal
    {3162, 1365, 30000, 0, 4, 117},    // 26 Super Spinner
    {3163, 1366, 500, 0, 5, 89},       // 27 Magic Key
    {3164, 1367, 1600, 0, 1, 85},      // 28 Nonap Beast
    {3165, 1368, 300, 0, 2, 92},       // 29 Mighty Mochi
    {3166, 1369, 300, 0, 2, 93},       // 30 Firm Noodles
    {3167, 1370, 300, 0, 2, 94},       // 31 Hurry Hash
    {3168, 1371, 1200, 8, 3, 100},     // 32 Grab Robot
    {3169, 1372, 5000, 8, 3, 100},     // 33 Grab Robot G
    {3170, 1373, 2000, 8, 3, 96},      // 34 Block Rock
    {3171, 1374, 2800, 8, 3, 97},      // 35 Block Bone
    {3172, 1375, 10000, 0, 1, 88},     // 36 Reveal
    {3173, 1376, 8000, 0, 1, 87},      // 37 Vanish
    {3174, 1377, 2, 0, 2, 91},         // 38 Magic Meds
    {3175, 1378, 300, 0, 2, 95},       // 39 Magic Banana
    {3176, 1379, 250, 0, 1, 98},       // 40 Mattock
    {3177, 1380, 15000, 12, 3, 101},   // 41 White Arrow
    {3178, 1381, 50000, 10, 5, 103},   // 42 Costume Set
    {3179, 1382, 23000, 0, 4, 116},    // 43 Spin Booster
    {3180, 1383, 2, 0, 5, 123},        // 44 Contract
    {3181, 1384, 1500, 0, 4, 122},     // 45 Field Warp
    {3182, 1385, 50000, 0, 5, 118},    // 46 Cash Spin
    {3183, 1386, 500, 0, 0, 125},      // 47 Antidote
    {3184, 1387, 2, 0, 5, 36},         // 48 Care Package
    {3185, 1388, 12000, 0, 1, 127},    // 49 Heaven Horn
    {3186, 1389, 10, 0, 5, 128},       // 50 Grim Peeper
    {3187, 1390, 0, 0, 5, 129},        // 51 Hungry Homer
    {3188, 1391, 0, 0, 5, 130},        // 52 Nitroglycerin
    {3189, 1392, 0, 15, 5, 131},       // 53 Blackmail
    {3190, 1393, 2, 0, 5, 132},        // 54 Cursed Idol
    {3191, 1394, 100000, 0, 3, 133},   // 55 Gag Gift
    {3192, 1395, 100000, 0, 3, 134},   // 56 Honeytrap
    {3193, 1396, 100000, 0, 3, 136},   // 57 Rugged Rock
    {3194, 1397, 100000, 0, 1, 137},   // 58 Mega Mirror
    {3195, 1398, 100000, 0, 2, 138},   // 59 Resurrector
    {3196, 1399, 0, 0, 5, 0},          // 60 Debit Card of player 0
    {3196, 1399, 0, 0, 5, 0},          // 61 Debit Card of player 1
    {3196, 1399, 0, 0, 5, 0},          // 62 Debit Card of player 2
    {3196, 1399, 0, 0, 5, 0},          // 63 Debit Card of player 3
    {3197, 1400, 2, 0, 5, 36},         // 64 Shady Parcel
    {3198, 1401, 2, 0, 2, 37},         // 65 Primo Pudding
}};

extern std::array<ItemRow, kItemCount> ItemTable;
// Puts the prices back to ItemTableRows' where a game starts or is loaded: the Magic Meds' price an
// earlier game left would order this game's pockets otherwise.
void ResetItemPrices();

} // namespace GameWork
