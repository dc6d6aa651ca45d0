/*
 * Builds the two parallel lists behind a sell window, one row for the icon and one item for the
 * text, and picks out the equipment that may be sold. The pocket fillers and the equipment filler
 * all end in AddRow, so icon, name and price are worked out in one place. Each filler clears the
 * output first, so the same SellRows can be filled again after a sale.
 */
#include "shop/base/SellRows.h"

#include "foundation/records/PlayerParam.h"
#include "framework/script/Behaviour.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "shop/rules/ShopRules.h"

namespace Shop {

namespace SellRowsLocal {

// Adds one entry to rows and one to items in the same call, which keeps index k of both lists on
// the same piece. A goods entry without a name gives an empty string.
void AddRow(SellRows& out, TextID format, int category, int id, int colour) {
    const GameWork::Goods& goods = GameWork::Goods::GetInstance();
    const char* name = goods.GetGoodsName(category, id);
    out.rows.emplace_back(std::array<int, 2>{0, 0}, static_cast<unsigned>(goods.GetGoodsIcon(category, id)));
    out.items.emplace_back(GetText(format),
                           std::vector<QXFramework::String_Arg>{
                               QXFramework::String_Arg(name ? name : ""),
                               QXFramework::String_Arg::FromNumber(SalePrice(goods.GetGoodsPrice(category, id, 0)))},
                           colour);
}

void FillPocket(SellRows& out, TextID format, int category, const std::array<unsigned int, 16>& slots, unsigned int count) {
    out.rows.clear();
    out.items.clear();
    // No slot is skipped, so row k is always slot k and a cursor position can serve as the slot
    // index. An unsellable item keeps its row in colour 1. A count of 20 still stops after the 16
    // slots.
    for (unsigned int k = 0; k < count && k < slots.size(); ++k)
        AddRow(out, format, category, static_cast<int>(slots[k]), IsUnsellableItem(slots[k]) ? 1 : 0);
}

} // namespace SellRowsLocal

// The slot pointers lead into the player record, so the result must not outlive it. Pieces left
// out close the gap: with a weapon, no armour and a shield, the shield is entry 1, so an entry's
// index does not tell its category.
std::vector<SellableArm> SellableArms(GameWork::PlayerParam& player) {
    const GameWork::Goods& goods = GameWork::Goods::GetInstance();
    const std::array<std::pair<int, unsigned int*>, 5> pieces{{{GameWork::kGoodsWeapon, &player.weapon},
                                                                {GameWork::kGoodsArmor, &player.armor},
                                                                {GameWork::kGoodsShield, &player.shield},
                                                                {GameWork::kGoodsAttackMagic, &player.p.m_atk},
                                                                {GameWork::kGoodsDefenceMagic, &player.p.m_def}}};
    std::vector<SellableArm> arms;
    for (const auto& [category, slot] : pieces) {
        const int id = static_cast<int>(*slot);
        if (id == 0 || goods.IsSpecialArms(category, id)) continue;
        arms.push_back({category, slot, SalePrice(goods.GetGoodsPrice(category, id, 0))});
    }
    return arms;
}

void FillItemSellRows(SellRows& out, TextID rowFormat, const std::array<unsigned int, 16>& slots, unsigned int count) {
    SellRowsLocal::FillPocket(out, rowFormat, GameWork::kGoodsItem, slots, count);
}

void FillMagicSellRows(SellRows& out, TextID rowFormat, const std::array<unsigned int, 16>& slots, unsigned int count) {
    SellRowsLocal::FillPocket(out, rowFormat, GameWork::kGoodsMagic, slots, count);
}

// The id is read through the slot now and the price worked out from it again; arm.price is not
// used for the row.
void FillArmsSellRows(SellRows& out, TextID rowFormat, const std::vector<SellableArm>& arms) {
    out.rows.clear();
    out.items.clear();
    for (const SellableArm& arm : arms)
        SellRowsLocal::AddRow(out, rowFormat, arm.category, static_cast<int>(*arm.slot), 0);
}

} // namespace Shop
