/*
 * Builds the treasure table at compile time from two sparse lists, one of village weights and one
 * of square-search find chances. A treasure missing from a list keeps 0 there, so the two draws
 * can offer different treasures. The finished table is checked before it is exported as a
 * constant.
 */
#include "game/rules/TreasureChanceTable.h"

namespace Game {

namespace TreasureChanceTableLocal {

// Treasure 6 has weight 45 but find chance 0, so a search never turns it up; treasure 7 has find
// chance 19 but weight 0.
constexpr std::array<TreasureChance, 100> MakeTable() {
    std::array<TreasureChance, 100> table{};
    struct Entry {
        int treasure;
        std::int32_t value;
    };
    constexpr Entry weights[] = {
        {0, 20},  {1, 5},   {5, 3},   {6, 45},  {8, 20},  {9, 20},  {10, 20}, {11, 20}, {14, 5},  {15, 5},
        {16, 5},  {17, 5},  {18, 1},  {19, 1},  {26, 6},  {27, 6},  {28, 6},  {29, 6},  {30, 6},  {31, 1},
        {35, 10}, {36, 10}, {37, 10}, {38, 10}, {39, 10}, {40, 1},  {42, 10}, {43, 10}, {44, 30}, {45, 1},
        {46, 1},  {47, 8},  {48, 1},  {50, 5},  {51, 5},  {52, 5},  {53, 5},  {57, 35}, {58, 35}, {59, 15},
        {60, 15}, {61, 15}, {62, 15}, {63, 15}, {64, 15}, {65, 15}, {66, 15}, {67, 15}, {68, 15}, {69, 15},
        {70, 15}, {71, 15}, {78, 1},  {79, 1},  {80, 5},  {81, 1},  {86, 1},
    };
    constexpr Entry finds[] = {
        {0, 625},  {1, 208},  {5, 39},   {7, 19},   {8, 625},  {9, 625},  {10, 625}, {11, 625},
        {14, 156}, {15, 156}, {16, 156}, {17, 156}, {21, 4},   {22, 4},   {23, 4},   {24, 4},
        {35, 312}, {36, 312}, {37, 312}, {38, 312}, {39, 312}, {40, 63},  {47, 300}, {48, 9},
        {49, 4},   {50, 208}, {51, 208}, {52, 208}, {53, 208}, {57, 208}, {58, 208}, {72, 4},
        {78, 39},  {79, 39},  {80, 127}, {81, 39},  {99, 1},
    };
    for (const Entry& e : weights)
        table[static_cast<std::size_t>(e.treasure)].weight = e.value;
    for (const Entry& e : finds)
        table[static_cast<std::size_t>(e.treasure)].findChance = e.value;
    // Treasures 59-71 share one find chance. The loop runs after the list, so it would overwrite
    // an entry added there for any of them.
    for (int t = 59; t <= 71; ++t)
        table[static_cast<std::size_t>(t)].findChance = 312;
    return table;
}

constexpr std::int32_t WeightSum(const std::array<TreasureChance, 100>& table) {
    std::int32_t sum = 0;
    for (const TreasureChance& row : table)
        sum += row.weight;
    return sum;
}

constexpr std::array<TreasureChance, 100> kTable = MakeTable();
// A changed weight needs kTreasureWeightTotal changed by the same amount, or the build stops here.
static_assert(WeightSum(kTable) == kTreasureWeightTotal, "the village draw relies on this total");

} // namespace TreasureChanceTableLocal

const std::array<TreasureChance, 100> TreasureChanceTable = TreasureChanceTableLocal::kTable;

} // namespace Game
