// The contents of the treasure boxes: for each kind of roulette box the weight of every content by
// story stage (row s is stage s, 0-10), the red box's entries, the money box's amounts and the fixed
// content of each special-box square.
//
// Rows 0 and 10 and every row's total are the game's tuning; rows 1-9 of the item, magic and red
// weights are filled by one rule, applied at compile time (BoxTables.cpp):
//   1. an entry with a fixed band (the red box's equipment) takes its band's weight;
//   2. every other entry is interpolated linearly between rows 0 and 10 and rounded half up:
//      w = (w0 * (10 - s) + w10 * s + 5) / 10;
//   3. the interpolated entries are scaled, rounding down, to the row total less the banded weights,
//      and the shortfall of the rounding is given back one unit per entry, in entry order, to the
//      entries that are not 0.
// So an entry of weight 0 in rows 0 and 10 stays 0 in every row, and a row adds up to its total;
// the totals and the range of every weight are checked when the tables are built.
#pragma once

#include "foundation/text/GameText.h"

#include <array>
#include <cstdint>

namespace Game {

inline constexpr int kStoryRows = 11;
inline constexpr int kItemBoxIds = 50;
inline constexpr int kMagicBoxIds = 44;
inline constexpr int kRedBoxEntries = 116;
inline constexpr int kMoneyBoxEntries = 17;

template <class T, int N> using BoxWeightRows = std::array<std::array<T, N>, kStoryRows>;

// Weights of item ids 0-49 in an item box.
extern const BoxWeightRows<int, kItemBoxIds> ItemBoxWeights;
// Weights of field-magic ids 0-43 in a magic box.
extern const BoxWeightRows<std::int8_t, kMagicBoxIds> MagicBoxWeights;
// Weights of the red box's entries.
extern const BoxWeightRows<std::int8_t, kRedBoxEntries> RedBoxWeights;
// Weights of the money box's amounts.
extern const BoxWeightRows<std::int8_t, kMoneyBoxEntries> MoneyBoxWeights;

// The row of each box kind {item, magic, red, money} by story stage.
extern const std::array<std::array<int, 4>, kStoryRows> BoxRowTable;

// What a red-box entry is.
enum class RedKind : int {
    kMoney = 0,    // value: gold, negative a loss
    kTreasure = 1, // value: treasure id
    kDamage = 2,   // value: HP
    kItem = 3,     // value: item id, negative: that many items lost
    kMagic = 4,    // value: field-magic id, negative: that many spells lost
    kStatus = 5,   // value: status number
    kWeapon = 6,
    kArmor = 7,
    kShield = 8,
};

struct RedBoxEntry {
    RedKind kind;
    int value;
    // The entry's own name text; 0 for goods, which are named by their table.
    TextID name;
};
extern const std::array<RedBoxEntry, kRedBoxEntries> RedBoxTable;

struct MoneyBoxEntry {
    int amount;
    TextID name;
};
extern const std::array<MoneyBoxEntry, kMoneyBoxEntries> MoneyBoxTable;

// One special-box square and its goods (GoodsCategory in the high byte, the id in the low byte).
struct SpecialBox {
    std::int16_t map;
    std::int16_t cx;
    std::int16_t cy;
    std::uint16_t goods;
};
// 27 squares, then an all-zero entry that ends the table.
extern const std::array<SpecialBox, 28> SpecialBoxTable;

} // namespace Game
