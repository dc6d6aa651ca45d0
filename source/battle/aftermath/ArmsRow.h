// The five arms rows of a player as the equipment take lists them: weapon, armour, shield, attack
// magic and defence magic, each with its goods category and the label of its comparison line.
#pragma once

#include "foundation/text/GameText.h"
#include "gamework/rules/GoodsCategory.h"

#include <array>

namespace GameWork {
class PlayerParam;
}

namespace Battle {

struct ArmsRow {
    static constexpr int kCount = 5;
    static constexpr int kWeapon = 0;
    static constexpr int kArmour = 1;
    static constexpr int kShield = 2;
    static constexpr int kAttackMagic = 3;
    static constexpr int kDefenceMagic = 4;

    int category;     // GameWork::GoodsCategory
    TextID label;     // the comparison line's label

    // The id the player holds in row (0: empty); 0 for a row outside 0-4.
    static int Held(const GameWork::PlayerParam& player, int row);
    // Empties the row (the attack magic together with its uses).
    static void Clear(GameWork::PlayerParam& player, int row);
    // The name and description texts of id in the row's master table (row 0 of the table for an id
    // outside it).
    static TextID NameText(int row, int id);
    static TextID DescriptionText(int row, int id);
};

inline constexpr std::array<ArmsRow, ArmsRow::kCount> ArmsRows{{
    {GameWork::kGoodsWeapon, 418},
    {GameWork::kGoodsArmor, 419},
    {GameWork::kGoodsShield, 419},
    {GameWork::kGoodsAttackMagic, 420},
    {GameWork::kGoodsDefenceMagic, 420},
}};

} // namespace Battle
