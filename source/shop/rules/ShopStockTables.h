// What the goods shops sell, one row per shop number (the continent the shop stands on). Each entry
// is a goods code: the category (GameWork::GoodsCategory) in bits 8-15 and the id in the low byte;
// a zero id is an empty entry.
//
// ArmsStockTable: 8 weapons, armour and shields per weapon shop, weapons first.
// ItemStockTable: 8 items per item shop (shop 9 is the special area's).
// MagicStockTable: 16 entries per magic shop: 0-7 field magic, 8-11 attack magic, 12-15 defence magic.
#pragma once

#include "gamework/rules/GoodsCategory.h"

#include <array>
#include <cstdint>

namespace Shop {

// Row counts of the tables below, with rows numbered from 0, so the tenth item row is shop 9 and
// has no arms or magic counterpart. Raising a count without adding a row still compiles and leaves
// a row of zero entries, which read as empty.
constexpr int kArmsShops = 9;
constexpr int kItemShops = 10;
constexpr int kMagicShops = 9;
// Only the total per row is fixed. The split between weapons, armour and shields differs by shop,
// so a reader must take the category from the entry, not from its position.
constexpr int kArmsStock = 8;
constexpr int kItemStock = 8;
// The sum of the three sections, 8 field + 4 attack + 4 defence entries; it has to change together
// with the section sizes and starts.
constexpr int kMagicStock = 16;
// Where the magic shop's attack- and defence-magic entries start, and how many there are of each.
constexpr int kMagicFieldStock = 8;
// Equals kMagicFieldStock, as attack magic follows directly on the field magic.
constexpr int kMagicFirstAttack = 8;
// First attack entry plus kMagicBattleStock: 8 + 4 = 12. The defence entries then end at 15, the
// last slot of the row.
constexpr int kMagicFirstDefence = 12;
// Applies to attack and defence magic separately, not to both together.
constexpr int kMagicBattleStock = 4;

using ArmsStockRow = std::array<std::uint32_t, kArmsStock>;
using ItemStockRow = std::array<std::uint32_t, kItemStock>;
using MagicStockRow = std::array<std::uint32_t, kMagicStock>;

namespace Stock {
// These helpers join category and id with a bitwise or, so an id must stay within 0-255; a larger
// one would spill into the category bits. With 512 as the weapon category, as in AttackPrize, W(5)
// is 517.
constexpr std::uint32_t W(int id) { return std::uint32_t(GameWork::kGoodsWeapon | id); }
constexpr std::uint32_t A(int id) { return std::uint32_t(GameWork::kGoodsArmor | id); }
constexpr std::uint32_t S(int id) { return std::uint32_t(GameWork::kGoodsShield | id); }
constexpr std::uint32_t I(int id) { return std::uint32_t(GameWork::kGoodsItem | id); }
// Ids are counted separately in each category: F(1), I(1) and Df(1) all occur in the tables and
// are different goods, so an id must never be compared without its category.
constexpr std::uint32_t F(int id) { return std::uint32_t(GameWork::kGoodsMagic | id); }
constexpr std::uint32_t At(int id) { return std::uint32_t(GameWork::kGoodsAttackMagic | id); }
constexpr std::uint32_t Df(int id) { return std::uint32_t(GameWork::kGoodsDefenceMagic | id); }
} // namespace Stock

// Ids rise from shop to shop without gaps or repeats: weapons 2-35, armour 2-24, shields 2-16,
// each piece sold by exactly one shop. The last row ends at weapon 35, armour 24 and shield 16,
// the same limits that AttackPrize holds as its own constants, so extending the stock means
// changing them too. The fourth row shows the uneven split, with four suits of armour and a single
// shield.
inline constexpr std::array<ArmsStockRow, kArmsShops> ArmsStockTable = {{
    {Stock::W(2), Stock::W(3), Stock::W(4), Stock::A(2), Stock::A(3), Stock::A(4), Stock::S(2), Stock::S(3)},
    {Stock::W(5), Stock::W(6), Stock::W(7), Stock::A(5), Stock::A(6), Stock::A(7), Stock::S(4), Stock::S(5)},
    {Stock::W(8), Stock::W(9), Stock::W(10), Stock::W(11), Stock::A(8), Stock::A(9), Stock::S(6), Stock::S(7)},
    {Stock::W(12), Stock::W(13), Stock::W(14), Stock::A(10), Stock::A(11), Stock::A(12), Stock::A(13), Stock::S(8)},
    {Stock::W(15), Stock::W(16), Stock::W(17), Stock::A(14), Stock::A(15), Stock::A(16), Stock::S(9), Stock::S(10)},
    {Stock::W(18), Stock::W(19), Stock::W(20), Stock::W(21), Stock::A(17), Stock::S(11), Stock::S(12), Stock::S(13)},
    {Stock::W(22), Stock::W(23), Stock::W(24), Stock::W(25), Stock::A(18), Stock::A(19), Stock::A(20), Stock::S(14)},
    {Stock::W(26), Stock::W(27), Stock::W(28), Stock::W(29), Stock::W(30), Stock::A(21), Stock::A(22), Stock::S(15)},
    {Stock::W(31), Stock::W(32), Stock::W(33), Stock::W(34), Stock::W(35), Stock::A(23), Stock::A(24), Stock::S(16)},
}};

// The order within a row matters, since the computer takes the first wanted item it can pay for
// and otherwise the last payable spinner; moving entries changes what it buys. Items recur in
// several shops, but no row lists one twice. None of the ids that IsUnsellableItem names is
// stocked.
inline constexpr std::array<ItemStockRow, kItemShops> ItemStockTable = {{
    {Stock::I(4), Stock::I(13), Stock::I(1), Stock::I(22), Stock::I(29), Stock::I(30), Stock::I(32), Stock::I(27)},
    {Stock::I(15), Stock::I(4), Stock::I(5), Stock::I(21), Stock::I(31), Stock::I(39), Stock::I(18), Stock::I(33)},
    {Stock::I(12), Stock::I(5), Stock::I(1), Stock::I(22), Stock::I(34), Stock::I(40), Stock::I(37), Stock::I(27)},
    {Stock::I(16), Stock::I(6), Stock::I(8), Stock::I(2), Stock::I(21), Stock::I(31), Stock::I(18), Stock::I(23)},
    {Stock::I(15), Stock::I(13), Stock::I(11), Stock::I(45), Stock::I(9), Stock::I(1), Stock::I(30), Stock::I(32)},
    {Stock::I(16), Stock::I(10), Stock::I(6), Stock::I(2), Stock::I(28), Stock::I(18), Stock::I(34), Stock::I(33)},
    {Stock::I(5), Stock::I(6), Stock::I(8), Stock::I(29), Stock::I(39), Stock::I(32), Stock::I(40), Stock::I(27)},
    {Stock::I(12), Stock::I(11), Stock::I(6), Stock::I(18), Stock::I(32), Stock::I(34), Stock::I(23), Stock::I(37)},
    {Stock::I(45), Stock::I(10), Stock::I(9), Stock::I(17), Stock::I(7), Stock::I(2), Stock::I(21), Stock::I(32)},
    {Stock::I(15), Stock::I(13), Stock::I(12), Stock::I(11), Stock::I(10), Stock::I(9), Stock::I(8), Stock::I(17)},
}};

// Here position and category must agree, because the sections are found by index: in the first row
// entry 8 is At(15) and entry 12 is Df(1). Ids are not sorted inside a section, so a later slot
// does not mean a higher id. Spells recur between shops, F(38) for one in four of them.
inline constexpr std::array<MagicStockRow, kMagicShops> MagicStockTable = {{
    {Stock::F(1), Stock::F(38), Stock::F(3), Stock::F(17), Stock::F(18), Stock::F(16), Stock::F(20), Stock::F(12),
     Stock::At(15), Stock::At(7), Stock::At(4), Stock::At(17), Stock::Df(1), Stock::Df(6), Stock::Df(2), Stock::Df(10)},
    {Stock::F(1), Stock::F(3), Stock::F(37), Stock::F(15), Stock::F(25), Stock::F(7), Stock::F(14), Stock::F(29),
     Stock::At(10), Stock::At(4), Stock::At(12), Stock::At(22), Stock::Df(6), Stock::Df(4), Stock::Df(12), Stock::Df(9)},
    {Stock::F(38), Stock::F(36), Stock::F(39), Stock::F(32), Stock::F(10), Stock::F(8), Stock::F(21), Stock::F(11),
     Stock::At(7), Stock::At(20), Stock::At(18), Stock::At(12), Stock::Df(2), Stock::Df(7), Stock::Df(4), Stock::Df(13)},
    {Stock::F(38), Stock::F(36), Stock::F(37), Stock::F(40), Stock::F(9), Stock::F(21), Stock::F(13), Stock::F(30),
     Stock::At(7), Stock::At(4), Stock::At(1), Stock::At(13), Stock::Df(7), Stock::Df(12), Stock::Df(10), Stock::Df(15)},
    {Stock::F(38), Stock::F(39), Stock::F(5), Stock::F(16), Stock::F(25), Stock::F(32), Stock::F(10), Stock::F(22),
     Stock::At(10), Stock::At(16), Stock::At(5), Stock::At(6), Stock::Df(8), Stock::Df(5), Stock::Df(3), Stock::Df(11)},
    {Stock::F(1), Stock::F(36), Stock::F(2), Stock::F(18), Stock::F(7), Stock::F(14), Stock::F(11), Stock::F(29),
     Stock::At(11), Stock::At(8), Stock::At(9), Stock::At(22), Stock::Df(8), Stock::Df(9), Stock::Df(3), Stock::Df(14)},
    {Stock::F(3), Stock::F(37), Stock::F(4), Stock::F(8), Stock::F(9), Stock::F(21), Stock::F(13), Stock::F(30),
     Stock::At(2), Stock::At(21), Stock::At(3), Stock::At(13), Stock::Df(12), Stock::Df(3), Stock::Df(13), Stock::Df(15)},
    {Stock::F(36), Stock::F(39), Stock::F(37), Stock::F(32), Stock::F(12), Stock::F(10), Stock::F(21), Stock::F(22),
     Stock::At(20), Stock::At(21), Stock::At(22), Stock::At(19), Stock::Df(5), Stock::Df(9), Stock::Df(11), Stock::Df(14)},
    {Stock::F(40), Stock::F(2), Stock::F(5), Stock::F(4), Stock::F(20), Stock::F(14), Stock::F(11), Stock::F(22),
     Stock::At(18), Stock::At(9), Stock::At(6), Stock::At(3), Stock::Df(5), Stock::Df(13), Stock::Df(14), Stock::Df(15)},
}};

} // namespace Shop
