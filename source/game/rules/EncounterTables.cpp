/*
 * Picks the monster met on a square by a weighted roll. Two tables hold rows of a key, a square
 * kind and a list of monster numbers with weights; maps below 4 are looked up by the player's ct,
 * the others by the map number. ChooseEncounterMonster may first return kShadowMonster on a coin
 * toss, then rolls 0-99 and walks the list of the row FindRow gives it. The order of the CRandom
 * draws is part of the outcome: the toss, when made, comes before the roll.
 */
#include "game/rules/EncounterTables.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "random/CRandom.h"

#include <array>

namespace Game {

namespace EncounterTablesLocal {

// Set in a player's flg, this bit keeps kShadowMonster from being chosen by the coin toss.
constexpr unsigned kNoShadowFlag = 0x10000;
constexpr int kMainBoardMaps = 4;

// Keyed by the area of the main board (`ct`) and the square kind.
constexpr EncounterChance kArea0[] = {{6, 24}, {1, 32}, {9, 37}, {4, 7}};
// Each pair is a monster number and its weight; the weights of a list must add up to 100 for each
// to be a percentage, here 41 + 35 + 22 + 2.
constexpr EncounterChance kArea1[] = {{4, 41}, {144, 35}, {7, 22}, {173, 2}};
constexpr EncounterChance kArea2[] = {{5, 45}, {40, 35}, {41, 20}};
constexpr EncounterChance kArea3[] = {{0, 60}, {40, 40}};
constexpr EncounterChance kArea4[] = {{28, 33}, {17, 35}, {2, 32}};
constexpr EncounterChance kArea5[] = {{24, 29}, {54, 29}, {44, 29}, {25, 10}, {173, 3}};
constexpr EncounterChance kArea6[] = {{25, 20}, {50, 40}, {30, 40}};
constexpr EncounterChance kArea7[] = {{16, 50}, {18, 50}};
constexpr EncounterChance kArea8[] = {{51, 35}, {52, 35}, {90, 30}};
constexpr EncounterChance kArea9[] = {{3, 20}, {8, 16}, {13, 34}, {90, 30}};
constexpr EncounterChance kArea10[] = {{16, 50}, {18, 50}};
constexpr EncounterChance kArea11[] = {{13, 10}, {3, 20}, {22, 35}, {67, 35}};
constexpr EncounterChance kArea12[] = {{46, 24}, {45, 10}, {53, 16}, {55, 20}, {109, 22}, {21, 8}};
// The longest list: rolls 0-3, 4-13, 14-29, 30-44, 45-59, 60-81 and 82-99 pick its seven entries
// in order.
constexpr EncounterChance kArea13[] = {{34, 4}, {23, 10}, {15, 16}, {68, 15}, {66, 15}, {21, 22}, {53, 18}};
constexpr EncounterChance kArea14[] = {{101, 21}, {112, 18}, {128, 23}, {47, 12}, {102, 26}};
constexpr EncounterChance kArea15[] = {{33, 45}, {65, 40}, {112, 15}};
constexpr EncounterChance kArea16[] = {{107, 24}, {47, 15}, {80, 23}, {101, 18}, {102, 20}};
constexpr EncounterChance kArea17[] = {{36, 47}, {75, 43}, {96, 10}};
constexpr EncounterChance kArea18[] = {{35, 17}, {75, 20}, {104, 28}, {124, 27}, {173, 8}};
constexpr EncounterChance kArea19[] = {{32, 45}, {35, 45}, {75, 10}};
constexpr EncounterChance kArea20[] = {{73, 50}, {84, 50}};
constexpr EncounterChance kArea21[] = {{82, 25}, {85, 25}, {73, 50}};
constexpr EncounterChance kArea22[] = {{140, 10}, {71, 45}, {58, 45}};
constexpr EncounterChance kArea23[] = {{125, 40}, {113, 40}, {77, 20}};
constexpr EncounterChance kArea24[] = {{69, 46}, {130, 46}, {173, 8}};
constexpr EncounterChance kArea25[] = {{27, 30}, {141, 30}, {97, 30}, {100, 10}};
constexpr EncounterChance kArea26[] = {{118, 20}, {81, 15}, {123, 22}, {83, 23}, {39, 10}, {145, 10}};
constexpr EncounterChance kArea27[] = {{94, 19}, {121, 19}, {89, 18}, {39, 15}, {145, 14}, {146, 15}};
constexpr EncounterChance kArea28[] = {{117, 33}, {61, 33}, {86, 26}, {135, 8}};
constexpr EncounterChance kArea29[] = {{147, 12}, {127, 37}, {76, 51}};
constexpr EncounterChance kArea30[] = {{86, 18}, {135, 30}, {147, 32}, {127, 20}};
constexpr EncounterChance kArea31[] = {{115, 14}, {133, 18}, {134, 18}, {76, 25}, {131, 25}};
constexpr EncounterChance kArea32[] = {{106, 8}, {120, 41}, {131, 41}, {173, 10}};
// Each row is area, square kind and list. The pair must be unique, since FindRow returns the first
// match and a second row with it would never be reached. Gaps are allowed: area 3 has rows for
// kinds 10 and 13 only, and any other kind there finds nothing. The rows hold views of the lists
// above, which therefore need static storage.
constexpr std::array<EncounterRow, 33> kAreaRows = {{
    {0, 10, kArea0},
    {0, 11, kArea1},
    {0, 12, kArea2},
    {0, 17, kArea3},
    {1, 10, kArea4},
    {1, 11, kArea5},
    {1, 12, kArea6},
    {1, 13, kArea7},
    {2, 10, kArea8},
    {2, 17, kArea9},
    {2, 13, kArea10},
    {2, 15, kArea11},
    {3, 10, kArea12},
    {3, 13, kArea13},
    {4, 10, kArea14},
    {4, 13, kArea15},
    {4, 16, kArea16},
    {5, 10, kArea17},
    {5, 11, kArea18},
    {5, 12, kArea19},
    {5, 13, kArea20},
    {5, 15, kArea21},
    {5, 16, kArea22},
    {6, 10, kArea23},
    {6, 11, kArea24},
    {6, 12, kArea25},
    {7, 13, kArea26},
    {7, 14, kArea27},
    {8, 10, kArea28},
    {8, 12, kArea29},
    {8, 17, kArea30},
    {8, 13, kArea31},
    {8, 15, kArea32},
}};

// Keyed by the map and the square kind.
constexpr EncounterChance kMap0[] = {{181, 100}};
constexpr EncounterChance kMap1[] = {{181, 100}};
constexpr EncounterChance kMap2[] = {{41, 15}, {12, 40}, {57, 27}, {17, 15}, {5, 3}};
// Equal to kMap2: map 4 gives the same monsters on square kinds 20 and 22, but each kind has a
// list of its own to change.
constexpr EncounterChance kMap3[] = {{41, 15}, {12, 40}, {57, 27}, {17, 15}, {5, 3}};
constexpr EncounterChance kMap4[] = {{44, 6}, {62, 32}, {74, 25}, {173, 5}, {14, 32}};
constexpr EncounterChance kMap5[] = {{62, 8}, {64, 17}, {74, 33}, {78, 20}, {59, 22}};
constexpr EncounterChance kMap6[] = {{78, 40}, {59, 39}, {64, 13}, {51, 8}};
// The same chances as kMap6 in another order: a roll of 80 picks monster 51 here, 64 there.
constexpr EncounterChance kMap7[] = {{78, 40}, {59, 39}, {51, 8}, {64, 13}};
constexpr EncounterChance kMap8[] = {{3, 35}, {8, 35}, {67, 15}, {22, 15}};
constexpr EncounterChance kMap9[] = {{20, 20}, {10, 10}, {48, 20}, {67, 30}, {22, 20}};
constexpr EncounterChance kMap10[] = {{20, 20}, {10, 10}, {48, 20}, {67, 30}, {22, 20}};
constexpr EncounterChance kMap11[] = {{10, 10}, {48, 35}, {67, 5}, {49, 10}, {70, 35}, {109, 5}};
constexpr EncounterChance kMap12[] = {{10, 10}, {48, 35}, {67, 5}, {49, 10}, {70, 35}, {109, 5}};
constexpr EncounterChance kMap13[] = {{23, 10}, {15, 14}, {68, 16}, {66, 16}, {34, 22}, {95, 22}};
constexpr EncounterChance kMap14[] = {{23, 26}, {34, 12}, {95, 12}, {42, 25}, {19, 25}};
constexpr EncounterChance kMap15[] = {{23, 18}, {42, 14}, {19, 14}, {56, 22}, {63, 25}, {128, 7}};
constexpr EncounterChance kMap16[] = {{102, 14}, {60, 23}, {47, 26}, {72, 20}, {140, 17}};
constexpr EncounterChance kMap17[] = {{47, 15}, {72, 27}, {140, 23}, {71, 20}, {114, 10}, {58, 5}};
constexpr EncounterChance kMap18[] = {{140, 10}, {71, 25}, {114, 32}, {58, 33}};
constexpr EncounterChance kMap19[] = {{43, 40}, {105, 30}, {11, 20}, {122, 10}};
constexpr EncounterChance kMap20[] = {{43, 10}, {105, 30}, {11, 40}, {122, 20}};
constexpr EncounterChance kMap21[] = {{43, 10}, {105, 30}, {11, 40}, {122, 20}};
constexpr EncounterChance kMap22[] = {{27, 28}, {31, 25}, {148, 30}, {119, 10}, {110, 6}, {103, 1}};
constexpr EncounterChance kMap23[] = {{27, 28}, {31, 25}, {148, 30}, {119, 10}, {110, 6}, {103, 1}};
constexpr EncounterChance kMap24[] = {{110, 18}, {148, 11}, {119, 25}, {26, 25}, {99, 20}, {108, 1}};
constexpr EncounterChance kMap25[] = {{26, 12}, {99, 12}, {108, 1}, {37, 39}, {103, 36}};
constexpr EncounterChance kMap26[] = {{92, 30}, {142, 30}, {115, 30}, {133, 10}};
constexpr EncounterChance kMap27[] = {{133, 20}, {116, 28}, {134, 27}, {29, 25}};
constexpr EncounterChance kMap28[] = {{106, 4}, {120, 34}, {131, 34}, {149, 28}};
constexpr EncounterChance kMap29[] = {{149, 25}, {132, 43}, {87, 32}};
constexpr EncounterChance kMap30[] = {{149, 8}, {132, 22}, {87, 28}, {79, 42}};
constexpr EncounterChance kMap31[] = {{79, 5}, {151, 31}, {154, 31}, {160, 18}, {38, 15}};
constexpr EncounterChance kMap32[] = {{150, 20}, {152, 20}, {161, 20}, {164, 20}, {166, 20}};
constexpr EncounterChance kMap33[] = {{150, 20}, {152, 20}, {161, 20}, {164, 20}, {166, 20}};
constexpr EncounterChance kMap34[] = {{150, 20}, {152, 20}, {161, 20}, {164, 20}, {166, 20}};
constexpr EncounterChance kMap35[] = {{153, 20}, {155, 20}, {156, 20}, {157, 20}, {162, 20}};
constexpr EncounterChance kMap36[] = {{165, 20}, {158, 20}, {159, 20}, {163, 20}, {167, 20}};
constexpr EncounterChance kMap37[] = {{165, 20}, {158, 20}, {159, 20}, {163, 20}, {167, 20}};
// Here the first number is the map, and a map with several square kinds takes several rows: map 30
// has them for kinds 35, 36 and 21. Keys start at 4, because lower map numbers are sent to
// kAreaRows and a row for one here would not be used.
constexpr std::array<EncounterRow, 38> kMapRows = {{
    {6, 33, kMap0},
    {6, 58, kMap1},
    {4, 22, kMap2},
    {4, 20, kMap3},
    {7, 11, kMap4},
    {8, 24, kMap5},
    {9, 24, kMap6},
    {10, 24, kMap7},
    {5, 17, kMap8},
    {11, 25, kMap9},
    {11, 20, kMap10},
    {12, 25, kMap11},
    {12, 20, kMap12},
    {13, 19, kMap13},
    {14, 19, kMap14},
    {15, 19, kMap15},
    {16, 26, kMap16},
    {17, 26, kMap17},
    {18, 26, kMap18},
    {19, 27, kMap19},
    {20, 28, kMap20},
    {20, 23, kMap21},
    {21, 29, kMap22},
    {21, 34, kMap23},
    {22, 30, kMap24},
    {23, 30, kMap25},
    {24, 18, kMap26},
    {25, 18, kMap27},
    {26, 31, kMap28},
    {27, 31, kMap29},
    {28, 31, kMap30},
    {29, 31, kMap31},
    {30, 35, kMap32},
    {30, 36, kMap33},
    {30, 21, kMap34},
    {31, 32, kMap35},
    {32, 32, kMap36},
    {33, 32, kMap37},
}};

// Adding a row means changing the array size and its constant together. The check compares sizes,
// not contents: with an initialiser too few it still holds, and the array ends in an empty row.
static_assert(kAreaRows.size() == kEncounterAreaRows);
static_assert(kMapRows.size() == kEncounterMapRows);

// A linear search whose result points into the static table, so it stays valid. Null means the
// pair has no list, which the caller must test.
const EncounterRow* FindRow(std::span<const EncounterRow> rows, int key, int kind) {
    for (const EncounterRow& row : rows)
        if (row.key == key && row.kind == kind) return &row;
    return nullptr;
}

} // namespace EncounterTablesLocal

std::span<const EncounterRow> EncounterTableByArea() { return EncounterTablesLocal::kAreaRows; }

std::span<const EncounterRow> EncounterTableByMap() { return EncounterTablesLocal::kMapRows; }

int ChooseEncounterMonster(const GameWork::Param& fighter, const GameWork::PlayerParam& player, int squareKind) {
    // The toss is drawn for any non-zero mdr before the flag is looked at, so a set flag does not
    // shift the later random values.
    if (player.mdr != 0) {
        const bool odd = (CRandom::Rand() & 1) != 0;
        if (odd && (player.flg & EncounterTablesLocal::kNoShadowFlag) == 0) return kShadowMonster;
    }
    // Drawn before the row is looked up, so a square without a list uses up a random value too.
    int c = static_cast<int>(CRandom::Rand() % 100);
    // Kind 17 has lists in both tables, so the choice of table matters: on map 5 it leads to
    // kMap8, on a map below 4 with ct 0 to kArea3.
    const EncounterRow* row = fighter.map < EncounterTablesLocal::kMainBoardMaps ? EncounterTablesLocal::FindRow(EncounterTablesLocal::kAreaRows, player.ct, squareKind)
                                                           : EncounterTablesLocal::FindRow(EncounterTablesLocal::kMapRows, fighter.map, squareKind);
    if (row == nullptr) return -1;
    // The roll is reduced by each weight passed over. In kArea0 a roll of 60 becomes 36 after 24
    // and 4 after 32, and 4 < 37 gives monster 9.
    for (const EncounterChance& chance : row->list) {
        if (c < chance.weight) return chance.monster;
        c -= chance.weight;
    }
    // The weights of every list add up to 100, so the walk ends inside it.
    return row->list.empty() ? -1 : row->list.back().monster;
}

} // namespace Game
