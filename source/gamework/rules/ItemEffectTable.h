// What each item does on the board, indexed by item id 0-65: a kind and its parameter. Kinds: 0
// hit-point medicine (param: divisor of max HP); 1 extra spinners (param: roulette wheels); 2 move
// crystal (param: spaces, 7 = any number 0-6); 3 no field use; 4 item with a sequence of its own;
// 5 random warp (0 village, 1 shop); 6 board-cursor target (0 warp, 1 arrow, 2 rock); 7 trap; 8
// cure (0 Panacea, 1 Soul Mop, 2 Antidote); 9 timed status (param: status slot); 10 pass-on.
#pragma once

#include "gamework/rules/ItemTable.h"

#include <array>

namespace GameWork {

struct ItemEffectRow {
    int kind;
    int param;
};

constexpr int kItemEffectSpinner = 1;
constexpr int kItemEffectCrystal = 2;
// The crystal param of the crystal whose number of spaces the user picks.
constexpr int kCrystalAnyNumber = 7;

inline constexpr std::array<ItemEffectRow, kItemCount> ItemEffectTable = {{
    {0, 0},  {0, 2},  {0, 1},  {3, 0},  {1, 2},  {1, 3},  {1, 4},  {1, 5},  {2, 1},  {2, 2},  // 0-9
    {2, 3},  {2, 4},  {2, 5},  {2, 6},  {4, 0},  {5, 0},  {5, 1},  {6, 0},  {7, 0},  {3, 0},  // 10-19
    {3, 0},  {8, 0},  {8, 1},  {3, 0},  {2, 0},  {2, 7},  {9, 10}, {3, 0},  {3, 0},  {9, 15}, // 20-29
    {9, 16}, {9, 17}, {4, 1},  {4, 2},  {4, 3},  {9, 18}, {3, 0},  {9, 27}, {9, 21}, {9, 20}, // 30-39
    {4, 5},  {6, 1},  {4, 9},  {9, 25}, {4, 7},  {4, 6},  {4, 4},  {8, 2},  {3, 0},  {3, 0},  // 40-49
    {3, 0},  {3, 0},  {3, 0},  {10, 3}, {3, 0},  {3, 0},  {3, 0},  {6, 2},  {3, 0},  {3, 0},  // 50-59
    {3, 0},  {3, 0},  {3, 0},  {3, 0},  {3, 0},  {4, 8},                                      // 60-65
}};

} // namespace GameWork
