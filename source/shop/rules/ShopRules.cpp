/*
 * Small calculations shared by the shops, working on their arguments; only TakeFirstItem changes a
 * record. PayerCodes and the debit cards are tied by kFirstDebitCard, card 60 + n giving payer
 * code n + 1.
 */
#include "shop/rules/ShopRules.h"

#include "foundation/records/PlayerParam.h"

#include <algorithm>

namespace Shop {

bool TheftCaught(std::uint32_t draw, int divisor) {
    // The divisor is tested first because a modulo by zero is undefined; zero or less never
    // catches. A divisor of 4 catches draws 0, 4, 8 and so on.
    return divisor > 0 && draw % static_cast<std::uint32_t>(divisor) == 0;
}

int SalePrice(int listPrice) {
    return listPrice / 2;
}

bool IsUnsellableItem(unsigned int id) {
    return (id >= 51 && id <= 53) || (id >= 60 && id <= 63);
}

std::vector<int> PayerCodes(const GameWork::PlayerParam& buyer, int buyerIndex, int players) {
    // Cash is always the first row, and rows are not codes: with the cards of players 0 and 2 the
    // list is 0, 1, 3, so row 2 holds code 3.
    std::vector<int> codes{0};
    if (buyerIndex >= 4) return codes;
    for (int owner = 0; owner < players; ++owner) {
        const auto card = static_cast<unsigned int>(kFirstDebitCard + owner);
        if (std::find(buyer.item.begin(), buyer.item.end(), card) != buyer.item.end()) codes.push_back(owner + 1);
    }
    return codes;
}

int TakeFirstItem(GameWork::PlayerParam& owner, unsigned int id) {
    for (std::size_t slot = 0; slot < owner.item.size(); ++slot) {
        if (owner.item[slot] == id) {
            owner.item[slot] = 0;
            return static_cast<int>(slot);
        }
    }
    return -1;
}

std::uint32_t AttackPrize(std::uint32_t draw, unsigned int weapon, unsigned int armor, unsigned int shield) {
    constexpr unsigned int kBestWeapon = 35, kBestArmor = 24, kBestShield = 16;
    switch (draw % 3) {
    // Draw 3 with weapon 10 gives 512 + 10 + 1 = 523; weapon 35 stays at 547.
    case 0: return 512u + weapon + (weapon < kBestWeapon ? 1u : 0u);
    case 1: return 768u + armor + (armor < kBestArmor ? 1u : 0u);
    default: return 1024u + shield + (shield < kBestShield ? 1u : 0u);
    }
}

int NpcMoveStep(int x, int target, int step) {
    const int rest = target - x;
    if (rest == 0 || step == 0 || (rest > 0) != (step > 0)) return 0;
    // From 10 to 15 a step of 8 is cut to 5, so the move ends exactly on the target; a step of -8
    // has already returned 0.
    return (rest > 0 ? step > rest : step < rest) ? rest : step;
}

} // namespace Shop

#include "gamework/rules/ArmorTable.h"
#include "gamework/rules/AttackMagicTable.h"
#include "gamework/rules/DefenceMagicTable.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ShieldTable.h"
#include "gamework/rules/WeaponTable.h"

namespace Shop {

namespace ShopRulesLocal {
// One bounds check serves all five tables, whatever their row type, as long as a row has a
// description.
template <class Table> int DescriptionOf(const Table& table, int id) {
    return id >= 0 && static_cast<std::size_t>(id) < table.size() ? table[static_cast<std::size_t>(id)].description : 0;
}
} // namespace ShopRulesLocal

int EquipmentDescription(int category, int id) {
    switch (category) {
    case GameWork::kGoodsWeapon: return ShopRulesLocal::DescriptionOf(GameWork::WeaponTable, id);
    case GameWork::kGoodsArmor: return ShopRulesLocal::DescriptionOf(GameWork::ArmorTable, id);
    case GameWork::kGoodsShield: return ShopRulesLocal::DescriptionOf(GameWork::ShieldTable, id);
    case GameWork::kGoodsAttackMagic: return ShopRulesLocal::DescriptionOf(GameWork::AttackMagicTable, id);
    case GameWork::kGoodsDefenceMagic: return ShopRulesLocal::DescriptionOf(GameWork::DefenceMagicTable, id);
    default: return 0;
    }
}

} // namespace Shop
