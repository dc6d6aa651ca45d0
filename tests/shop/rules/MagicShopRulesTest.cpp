// The magic shop's rules worked out by hand with shop 0's goods: Pickpocket 1500, Plasma 5000,
// Freeze 8000 (attack magic); M Guard 500, M Guard+ 5000 (defence magic); Volt 300 (field magic).
#include "gamework/rules/GoodsCategory.h"
#include "shop/rules/MagicShopRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace MagicShopRulesTestLocal {

using GameWork::kGoodsAttackMagic;
using GameWork::kGoodsDefenceMagic;
using GameWork::kGoodsMagic;

// A trade-in is worth half the held magic's list price, rounded down. Attack magic gives one only
// when a different magic replaces it, because buying the same one adds uses; defence magic gives
// one even for the same id. Cash needs the price less the trade-in, while a card needs the whole
// price.
TEST(MagicShopRules, TheTradeInAndTheBalanceAPurchaseNeeds) {
    struct Case {
        const char* what;
        int category;
        unsigned id;
        int price;
        bool cash;
        unsigned held;
        int heldPrice;
        int tradeIn;
        std::int64_t needed;
    };
    // The card rows pass a price already raised to 130 percent: 5000 x 130 / 100 = 6500. The held
    // price stays the plain list price, so 8000 still gives 4000. In the last row 1299 / 2 gives
    // 649, and 500 - 649 = -149: the need is signed and is not clamped at 0.
    for (const Case& c : std::vector<Case>{
             {"field magic trades in nothing", kGoodsMagic, 1, 300, true, 4, 8000, 0, 300},
             {"another attack magic, cash", kGoodsAttackMagic, 7, 5000, true, 4, 8000, 4000, 1000},
             {"another attack magic, card", kGoodsAttackMagic, 7, 6500, false, 4, 8000, 4000, 6500},
             {"the same attack magic again", kGoodsAttackMagic, 7, 5000, true, 7, 5000, 0, 5000},
             {"no attack magic held", kGoodsAttackMagic, 7, 5000, true, 0, 0, 0, 5000},
             {"a dearer held one: the cash need goes below 0", kGoodsAttackMagic, 15, 1500, true, 4, 8000, 4000, -2500},
             {"the same defence magic is refunded too", kGoodsDefenceMagic, 2, 5000, true, 2, 5000, 2500, 2500},
             {"another defence magic, card", kGoodsDefenceMagic, 2, 6500, false, 1, 500, 250, 6500},
             {"no defence magic held", kGoodsDefenceMagic, 2, 5000, true, 0, 0, 0, 5000},
             {"an odd list price rounds down", kGoodsDefenceMagic, 1, 500, true, 15, 1299, 649, -149},
         }) {
        // The trade-in takes no cash flag, so the card rows expect it too, although it does not
        // lower what the card must cover.
        EXPECT_EQ(Shop::MagicTradeIn(c.category, c.id, c.held, c.heldPrice), c.tradeIn) << c.what;
        EXPECT_EQ(Shop::MagicBalanceNeeded(c.category, c.id, c.price, c.cash, c.held, c.heldPrice), c.needed) << c.what;
    }
}

// Three checks in a fixed order: balance against need, then the limit that belongs to the
// category. Field magic is stopped by the list and attack magic by the uses of the same held id,
// so each category ignores the other's limit.
TEST(MagicShopRules, APurchaseIsRefusedForMoneyFirstThenForAFullListOrAFullAttackMagic) {
    using R = Shop::MagicRefusal;
    struct Case {
        const char* what;
        int category;
        unsigned id;
        std::int64_t balance, needed;
        // The count and limit describe the field magic list; heldAttack, with the uses below it,
        // describes the single attack magic slot.
        unsigned count, limit, heldAttack;
        int uses;
        R refusal;
    };
    for (const Case& c : std::vector<Case>{
             {"enough", kGoodsMagic, 1, 300, 300, 7, 8, 0, 0, R::None},
             {"one short", kGoodsMagic, 1, 299, 300, 7, 8, 0, 0, R::Short},
             {"short before full", kGoodsMagic, 1, 0, 300, 8, 8, 0, 0, R::Short},
             {"the list at its limit", kGoodsMagic, 1, 300, 300, 8, 8, 0, 0, R::Full},
             {"16 slots taken under a higher limit", kGoodsMagic, 1, 300, 300, 16, 20, 0, 0, R::Full},
             {"15 slots under a higher limit", kGoodsMagic, 1, 300, 300, 15, 20, 0, 0, R::None},
             {"a full field list does not stop attack magic", kGoodsAttackMagic, 7, 5000, 5000, 8, 8, 0, 0, R::None},
             {"the held attack magic at 99", kGoodsAttackMagic, 7, 5000, 5000, 0, 8, 7, 99, R::Full},
             {"the held attack magic at 98", kGoodsAttackMagic, 7, 5000, 5000, 0, 8, 7, 98, R::None},
             {"another attack magic over a held one at 99", kGoodsAttackMagic, 7, 1000, 1000, 0, 8, 4, 99, R::None},
             {"short before the use limit", kGoodsAttackMagic, 7, 4999, 5000, 0, 8, 7, 99, R::Short},
         })
        EXPECT_EQ(Shop::CheckMagicPurchase(c.category, c.id, c.balance, c.needed, c.count, c.limit, c.heldAttack, c.uses),
                  c.refusal)
            << c.what;
}

// The purchase rewrites the held id and its uses together. A different magic discards the uses
// left on the old one, so 50 uses of magic 4 become 10 of magic 7.
TEST(MagicShopRules, BuyingTheHeldAttackMagicAddsTenUsesUpTo99AndAnotherStartsAtTen) {
    struct Case {
        unsigned held;
        int uses;
        unsigned bought;
        unsigned heldAfter;
        int usesAfter;
    };
    // 89 + 10 lands exactly on 99, while 95 + 10 = 105 is cut to 99. An empty slot, held 0,
    // behaves like a different magic.
    for (const Case& c : std::vector<Case>{
             {7, 5, 7, 7, 15}, {7, 89, 7, 7, 99}, {7, 95, 7, 7, 99}, {4, 50, 7, 7, 10}, {0, 0, 7, 7, 10}, {4, 3, 7, 7, 10}}) {
        // The call writes through both arguments, so it gets local copies and the case keeps its
        // starting values for the failure message.
        unsigned held = c.held;
        int uses = c.uses;
        Shop::BuyAttackMagic(held, uses, c.bought);
        EXPECT_EQ(held, c.heldAfter) << c.held << " " << c.uses;
        EXPECT_EQ(uses, c.usesAfter) << c.held << " " << c.uses;
    }
}

// Panels are numbered 0 field, 1 attack, 2 defence. With several lists bought from, the highest
// number wins; with none the result is -1.
TEST(MagicShopRules, TheComputersBuyPanelIsTheLastListItBuysFrom) {
    struct Case {
        bool field, attack, defence;
        int row;
    };
    for (const Case& c : std::vector<Case>{{false, false, false, -1},
                                           {true, false, false, 0},
                                           {false, true, false, 1},
                                           {true, true, false, 1},
                                           {false, false, true, 2},
                                           {true, false, true, 2},
                                           {true, true, true, 2}})
        EXPECT_EQ(Shop::MagicCpuBuyPanel(c.field, c.attack, c.defence), c.row) << c.field << c.attack << c.defence;
}

// The draw is reduced as an unsigned number: 0xFFFFFFFF modulo 32 is 31, so it gives the same
// prize as 31, and 32 wraps round to the first entry.
TEST(MagicShopRules, TheRaidsPrizeIsTheDrawModulo32OfItsList) {
    struct Case {
        std::uint32_t draw;
        int magic;
    };
    for (const Case& c : std::vector<Case>{{0, 2}, {1, 4}, {11, 19}, {17, 27}, {28, 39}, {31, 43}, {32, 2}, {0xFFFFFFFFu, 43}})
        EXPECT_EQ(Shop::RaidStake(c.draw), c.magic) << c.draw;
}

} // namespace MagicShopRulesTestLocal
