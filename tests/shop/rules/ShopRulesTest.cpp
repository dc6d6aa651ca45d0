// The shops' pure rules: the bounty with its clamp, the theft draw, the wanted counter, the payment
// rows, the card taken from a caught buyer, the shopkeeper's steps and what may be sold.
#include "foundation/records/PlayerParam.h"
#include "gamework/rules/ArmorTable.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/WeaponTable.h"
#include "shop/rules/ShopRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ShopRulesTestLocal {

TEST(ShopRules, TheTheftDrawCatchesOnMultiplesOfTheShopsDivisor) {
    struct Case {
        std::uint32_t draw;
        int divisor;
        bool caught;
    };
    for (const Case& c : std::vector<Case>{{0, 6, true}, {6, 6, true}, {8, 6, false}, {7, 6, false}, {8, 8, true},
                                           {6, 8, false}, {2147483640u, 8, true}, {2147483646u, 6, true}})
        EXPECT_EQ(Shop::TheftCaught(c.draw, c.divisor), c.caught) << c.draw << " / " << c.divisor;
}

TEST(ShopRules, PaymentRowsFollowPlayerOrderOncePerCardOwner) {
    GameWork::PlayerParam buyer;
    // Pocket order 63, 61, 61: rows cash, player 1, player 3.
    buyer.item = {63, 5, 61, 61};
    EXPECT_EQ(Shop::PayerCodes(buyer, 0, 4), (std::vector<int>{0, 2, 4}));
    // Player 3 is not in a three-player game.
    EXPECT_EQ(Shop::PayerCodes(buyer, 0, 3), (std::vector<int>{0, 2}));
    // His own card is a row like any other.
    EXPECT_EQ(Shop::PayerCodes(buyer, 1, 4), (std::vector<int>{0, 2, 4}));
    // Enemies carry no cards; an empty pocket has only cash.
    EXPECT_EQ(Shop::PayerCodes(buyer, 4, 4), (std::vector<int>{0}));
    EXPECT_EQ(Shop::PayerCodes(GameWork::PlayerParam{}, 0, 4), (std::vector<int>{0}));
}

TEST(ShopRules, OnlyTheFirstCopyOfACardIsTaken) {
    GameWork::PlayerParam buyer;
    buyer.item = {3, 61, 7, 61};
    EXPECT_EQ(Shop::TakeFirstItem(buyer, 61), 1);
    EXPECT_EQ(buyer.item[1], 0u);
    EXPECT_EQ(buyer.item[3], 61u);
    EXPECT_EQ(Shop::TakeFirstItem(buyer, 62), -1);
}

TEST(ShopRules, TheShopkeeperStepsToHisTargetAndNeverPassesIt) {
    struct Case {
        int x, target, step, move;
    };
    for (const Case& c : std::vector<Case>{{0, -104, -8, -8},
                                           {-96, -104, -8, -8},
                                           {-104, -104, -8, 0},
                                           {-100, -104, -8, -4}, // off the grid: the rest of the way
                                           {0, 10, 8, 8},
                                           {8, 10, 8, 2},
                                           {0, 10, -8, 0}, // away from the target: no move
                                           {0, 10, 0, 0}})
        EXPECT_EQ(Shop::NpcMoveStep(c.x, c.target, c.step), c.move) << c.x << " -> " << c.target << " by " << c.step;
}

TEST(ShopRules, SellingPaysHalfAndSomeItemsAreNeverBought) {
    EXPECT_EQ(Shop::SalePrice(5), 2);
    EXPECT_EQ(Shop::SalePrice(0), 0);
    for (unsigned int id : {51u, 52u, 53u, 60u, 61u, 62u, 63u})
        EXPECT_TRUE(Shop::IsUnsellableItem(id)) << id;
    for (unsigned int id : {0u, 1u, 50u, 54u, 59u, 64u})
        EXPECT_FALSE(Shop::IsUnsellableItem(id)) << id;
    EXPECT_EQ(Shop::EquipmentDescription(GameWork::kGoodsWeapon, 3), GameWork::WeaponTable[3].description);
    EXPECT_EQ(Shop::EquipmentDescription(GameWork::kGoodsArmor, 2), GameWork::ArmorTable[2].description);
    EXPECT_EQ(Shop::EquipmentDescription(GameWork::kGoodsItem, 3), 0);
    EXPECT_EQ(Shop::EquipmentDescription(GameWork::kGoodsWeapon, 999), 0);
}

TEST(ShopRules, TheAttackPrizeIsOneIdBetterBelowTheStocksBest) {
    struct Case {
        std::uint32_t draw;
        unsigned weapon, armor, shield;
        std::uint32_t prize;
    };
    for (const Case& c : std::vector<Case>{
             {3, 0, 9, 9, 512 + 1},    // nothing worn: id 1
             {0, 34, 0, 0, 512 + 35},  // below the best weapon
             {6, 35, 0, 0, 512 + 35},  // the best: the same id
             {9, 46, 0, 0, 512 + 46},  // a special weapon above the best
             {1, 0, 23, 0, 768 + 24},
             {4, 0, 24, 0, 768 + 24},
             {2, 0, 0, 15, 1024 + 16},
             {5, 0, 0, 16, 1024 + 16},
         })
        EXPECT_EQ(Shop::AttackPrize(c.draw, c.weapon, c.armor, c.shield), c.prize)
            << c.draw << " " << c.weapon << " " << c.armor << " " << c.shield;
}

} // namespace ShopRulesTestLocal
