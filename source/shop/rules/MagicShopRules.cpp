/*
 * Works out what a magic purchase needs, why it is refused and what the held attack magic becomes.
 * The amount from MagicBalanceNeeded is what CheckMagicPurchase compares with the balance; both
 * look at the spell held before the purchase, so BuyAttackMagic comes last.
 */
#include "shop/rules/MagicShopRules.h"

#include "gamework/rules/GoodsCategory.h"
#include "shop/rules/ShopRules.h"

#include <algorithm>

namespace Shop {

const std::array<int, 32> kRaidStakes = {2,  4,  5,  6,  8,  9,  10, 11, 12, 13, 14, 19, 21, 22, 23, 24,
                                         26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 39, 41, 42, 43};

int MagicTradeIn(int category, unsigned int id, unsigned int held, int heldListPrice) {
    if (held == 0) return 0;
    if (category == GameWork::kGoodsAttackMagic && held != id) return SalePrice(heldListPrice);
    if (category == GameWork::kGoodsDefenceMagic) return SalePrice(heldListPrice);
    return 0;
}

std::int64_t MagicBalanceNeeded(int category, unsigned int id, int price, bool cash, unsigned int held, int heldListPrice) {
    if (!cash) return price;
    // A price of 1000 with a held list price of 600 needs 700. A trade-in above the price makes
    // the result negative, which a balance of 0 still meets.
    return std::int64_t(price) - MagicTradeIn(category, id, held, heldListPrice);
}

bool MagicListFull(unsigned int count, unsigned int limit) {
    return count >= limit || count >= kMagicSlots;
}

MagicRefusal CheckMagicPurchase(int category, unsigned int id, std::int64_t balance, std::int64_t needed,
                                unsigned int magicCount, unsigned int magicLimit, unsigned int heldAttack, int attackUses) {
    if (balance < needed) return MagicRefusal::Short;
    if (category == GameWork::kGoodsMagic && MagicListFull(magicCount, magicLimit)) return MagicRefusal::Full;
    // Only the exact limit refuses: at 95 uses the purchase goes through and the cap in
    // BuyAttackMagic leaves 99, a gain of 4.
    if (category == GameWork::kGoodsAttackMagic && id == heldAttack && attackUses == kAttackMagicUseLimit)
        return MagicRefusal::Full;
    return MagicRefusal::None;
}

void BuyAttackMagic(unsigned int& held, int& uses, unsigned int id) {
    if (id == held) {
        uses = std::min(uses + kAttackMagicUsesBought, kAttackMagicUseLimit);
        return;
    }
    held = id;
    uses = kAttackMagicUsesBought;
}

int MagicCpuBuyPanel(bool field, bool attack, bool defence) {
    int row = -1;
    if (field) row = 0;
    if (attack) row = 1;
    if (defence) row = 2;
    return row;
}

int RaidStake(std::uint32_t draw) {
    return kRaidStakes[draw % kRaidStakes.size()];
}

} // namespace Shop
