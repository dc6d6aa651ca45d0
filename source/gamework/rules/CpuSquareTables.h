// The fixed squares of the boards that computer players look for: the treasure chests, the area
// exits, and the encounter squares with the level a player should have to fight there (table A
// for the continents of the main board, table B for the special areas).
#pragma once

#include <array>

namespace GameWork {

// A chest on a special area and the goods it holds (category + id, see GoodsCategory.h).
struct CpuChestRow {
    int area;
    int x;
    int y;
    int goods;
};
inline constexpr std::array<CpuChestRow, 27> CpuChestTable = {{
    {4, 7, 10, 298},    {4, 16, 5, 3},      {4, 28, 9, 14},     {7, 30, 18, 25},    {7, 27, 15, 1820},
    {9, 14, 8, 559},    {5, 8, 14, 49},     {11, 31, 9, 1878},  {12, 9, 8, 1043},   {12, 22, 8, 1822},
    {15, 19, 20, 1819}, {16, 24, 8, 1818},  {17, 20, 9, 568},   {19, 40, 5, 26},    {19, 35, 39, 575},
    {19, 7, 5, 1794},   {20, 15, 44, 1840}, {21, 21, 6, 38},    {21, 31, 5, 586},   {23, 32, 20, 1821},
    {24, 14, 25, 46},   {25, 17, 29, 566},  {26, 24, 5, 565},   {26, 7, 10, 1044},  {31, 23, 32, 1050},
    {32, 31, 26, 798},  {32, 8, 6, 529},
}};

// The exit squares of a special area: their kind and place.
struct CpuAreaExitRow {
    int area;
    int kind;
    int x;
    int y;
};
inline constexpr std::array<CpuAreaExitRow, 25> CpuAreaExitTable = {{
    {4, 181, 7, 22},    {4, 182, 23, 5},    {5, 216, 20, 31},   {7, 226, 15, 5},    {7, 228, 18, 32},
    {8, 236, 20, 32},   {9, 238, 16, 22},   {10, 240, 17, 22},  {11, 220, 20, 28},  {12, 218, 15, 5},
    {16, 195, 18, 32},  {17, 197, 9, 32},   {18, 199, 10, 22},  {18, 201, 21, 22},  {19, 252, 23, 42},
    {19, 254, 30, 17},  {20, 250, 16, 62},  {21, 185, 27, 32},  {22, 230, 19, 32},  {23, 232, 7, 32},
    {23, 234, 32, 23},  {26, 242, 19, 32},  {27, 245, 19, 9},   {28, 246, 11, 51},  {29, 248, 15, 22},
}};

// An encounter square kind of a continent (table A) or of a special area (table B), and its level.
struct CpuEncounterRow {
    int place;
    int kind;
    int level;
};
constexpr int kEncounterRowsA = 53;
constexpr int kEncounterRowsB = 37;
// A level of table B that no computer player reaches (and that no scaling lowers).
constexpr int kEncounterNeverLevel = 99;

inline constexpr std::array<CpuEncounterRow, kEncounterRowsA> CpuEncounterTableA = {{
    {0, 10, 1},  {0, 11, 2},  {0, 12, 4},  {0, 12, 5},  {0, 12, 6},  {0, 17, 3},  {0, 17, 4},  {1, 10, 7},
    {1, 11, 8},  {1, 11, 9},  {1, 12, 9},  {1, 12, 10}, {1, 12, 11}, {1, 12, 12}, {1, 12, 13}, {1, 13, 10},
    {2, 10, 14}, {2, 17, 15}, {2, 17, 16}, {2, 13, 16}, {2, 13, 17}, {2, 13, 18}, {2, 13, 19}, {3, 10, 20},
    {3, 10, 21}, {3, 13, 21}, {3, 13, 22}, {3, 13, 23}, {4, 10, 24}, {4, 13, 25}, {4, 16, 25}, {4, 16, 26},
    {4, 16, 27}, {5, 10, 28}, {5, 11, 29}, {5, 12, 30}, {5, 13, 30}, {5, 15, 31}, {5, 16, 29}, {6, 10, 32},
    {6, 11, 33}, {6, 12, 34}, {6, 12, 35}, {7, 13, 37}, {7, 13, 38}, {7, 13, 39}, {7, 14, 36}, {7, 14, 37},
    {8, 10, 40}, {8, 12, 41}, {8, 17, 41}, {8, 13, 42}, {8, 15, 42},
}};

inline constexpr std::array<CpuEncounterRow, kEncounterRowsB> CpuEncounterTableB = {{
    {6, 33, 1},   {4, 22, 5},   {4, 20, 99},  {7, 11, 11},  {8, 24, 12},  {9, 24, 12},  {10, 24, 13},
    {5, 17, 15},  {11, 25, 16}, {11, 20, 99}, {12, 25, 16}, {12, 20, 99}, {13, 19, 22}, {14, 19, 22},
    {15, 19, 22}, {16, 26, 26}, {17, 26, 26}, {18, 26, 26}, {19, 27, 30}, {20, 28, 30}, {20, 23, 30},
    {21, 29, 34}, {21, 34, 34}, {22, 30, 35}, {23, 30, 35}, {24, 18, 38}, {25, 18, 38}, {26, 31, 43},
    {27, 31, 43}, {28, 31, 43}, {29, 31, 43}, {30, 21, 45}, {30, 35, 45}, {30, 36, 45}, {31, 32, 46},
    {32, 32, 46}, {33, 32, 46},
}};

} // namespace GameWork
