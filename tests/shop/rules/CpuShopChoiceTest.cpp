#include "shop/rules/CpuPurchaseChoice.h"

#include "game/rules/RulesFixture.h"
#include "gamework/rules/GoodsCategory.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace CpuShopChoiceTestLocal {

using Shop::CpuPurchase;

// Player 1 of four acts; nobody holds anything, the map is on and no sale is running.
class CpuShopChoice : public RulesTest::GameFixture {
protected:
    static constexpr int kMe = 1;

    CpuShopChoice() {
        World().turn.map_size = 1;
        for (int i = 0; i < 4; ++i) {
            Player(i).m_item = 16;
            Player(i).m_magic = 16;
        }
    }
    GameWork::PlayerParam& Me() { return Player(kMe); }
    void Items(std::initializer_list<unsigned> ids) {
        unsigned n = 0;
        for (unsigned id : ids) Me().item[n++] = id;
        Me().n_item = n;
    }
    void Magic(std::initializer_list<unsigned> ids) {
        unsigned n = 0;
        for (unsigned id : ids) Me().magic[n++] = id;
        Me().n_magic = n;
    }
    // Every call below must leave the generator alone.
    void TearDown() override { EXPECT_EQ(Draws(), 0); }
};

void ExpectPurchase(const CpuPurchase& got, int slot, int payIndex, const std::string& name) {
    EXPECT_EQ(got.slot, slot) << name;
    if (slot >= 0) {
        EXPECT_EQ(got.payIndex, payIndex) << name;
    }
}

// Weapon shop 0: weapons 2, 3, 4 (attack 4, 8, 12; 450, 2500, 5600 G), armour 2, 3, 4 (defence
// 3, 5, 9; 280, 1600, 4300 G), shields 2, 3 (strength 3, 5; 320, 2000 G).
TEST_F(CpuShopChoice, WeaponShopBuysTheStrongestPayableUpgrade) {
    struct Case {
        std::string name;
        std::function<void()> setup;
        int shop;
        int slot;
        int pay;
    };
    const std::vector<Case> cases = {
        {"rich and bare: the strongest weapon", [this] { Me().p.money = 100000; }, 0, 2, 0},
        {"wearing it: the strongest armour next",
         [this] { Me().p.money = 100000; Me().weapon = 4; }, 0, 5, 0},
        {"a stronger unpayable piece is passed over for a weaker payable one",
         [this] { Me().p.money = 5599; }, 0, 5, 0},
        {"nothing beats the worn pieces",
         [this] { Me().p.money = 100000; Me().weapon = 4; Me().armor = 4; Me().shield = 3; }, 0, -1, 0},
        // Shop 1: weapons 5, 6, 7 (16, 20, 25), armour 5, 6, 7 (12, 16, 18), shields 4, 5 (7, 10).
        // Weapon 5 and armour 6 tie at 16: the earlier slot is tried and ruled out first.
        {"equal strengths: the earlier slot first, each against its own category",
         [this] { Me().p.money = 100000; Me().weapon = 7; Me().armor = 7; }, 1, 7, 0},
        {"half price in the sale week",
         [this] { Me().p.money = 2800; World().turn.w_event = 5; }, 0, 2, 0},
        {"three quarters on Saturday",
         [this] { Me().p.money = 4200; World().turn.day = 5; }, 0, 2, 0},
        {"cash short, the first card's owner too poor, the second's rich enough",
         [this] {
             Items({60, 62});
             Player(0).savings = 7279; // weapon 4 by card: 5600 x 130 / 100 = 7280
             Player(2).savings = 7280;
         },
         0, 2, 2},
        {"cards of players whose card is not carried do not count",
         [this] {
             Items({62});
             Player(0).savings = 100000;
             Player(2).savings = 7280;
         },
         0, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Me() = GameWork::PlayerParam{};
        Me().m_item = 16;
        for (int i = 0; i < 4; ++i) Player(i).savings = 0;
        World().turn.w_event = 0;
        World().turn.day = 0;
        c.setup();
        ExpectPurchase(Shop::CpuSelectArmsGoods(c.shop, kMe, false), c.slot, c.pay, c.name);
    }
    EXPECT_EQ(Shop::CpuSelectArmsGoods(0, kMe, true).slot, -1) << "the sell wish comes first";
    EXPECT_EQ(Shop::CpuSelectArmsGoods(9, kMe, false).slot, -1) << "no stock row";
}

TEST_F(CpuShopChoice, AWorthlessPayableEntryEndsTheChoice) {
    // An entry worth nothing that can be paid is neither kept nor ruled out; the weapon beside it
    // cannot be paid. The choice ends with nothing instead of passing over the row for ever.
    const Shop::ArmsStockRow stock = {GameWork::kGoodsItem | 5, GameWork::kGoodsWeapon | 4, 0, 0, 0, 0, 0, 0};
    Me().p.money = 3000;
    EXPECT_EQ(Shop::CpuSelectArmsGoods(stock, kMe, false).slot, -1);
}

// Item shop 0: 4, 13, 1, 22, 29, 30, 32, 27. Item shop 1: 15, 4 (700 G), 5 (2000 G), 21, 31, 39,
// 18, 33.
TEST_F(CpuShopChoice, ItemShopBuysNeedsFirstThenTheLastPayableSpinner) {
    Me().p.money = 100000;
    EXPECT_EQ(Shop::CpuSelectItemGoods(0, kMe, false, false).slot, 1) << "the crystal: spinners are not needs";
    Items({8});
    EXPECT_EQ(Shop::CpuSelectItemGoods(0, kMe, false, false).slot, 2) << "a crystal held: the potion";
    Items({8, 1});
    EXPECT_EQ(Shop::CpuSelectItemGoods(0, kMe, false, false).slot, 0) << "no need left: the 2 Spinner";

    // Shop 1 with the panacea and the trap held and no story yet: nothing needed but the stat foods,
    // which the player does not lack.
    Items({21, 18});
    Me().p.money = 2000;
    ExpectPurchase(Shop::CpuSelectItemGoods(1, kMe, false, false), 2, 0, "the 3 Spinner in the later slot");
    Me().p.money = 1999;
    ExpectPurchase(Shop::CpuSelectItemGoods(1, kMe, false, false), 1, 0, "only the 2 Spinner pays");
    Items({18});
    Me().p.money = 1000;
    ExpectPurchase(Shop::CpuSelectItemGoods(1, kMe, false, false), 1, 0, "the unpayable panacea is passed over");

    Me().p.money = 100000;
    EXPECT_EQ(Shop::CpuSelectItemGoods(0, kMe, true, false).slot, -1);
    EXPECT_EQ(Shop::CpuSelectItemGoods(0, kMe, false, true).slot, -1);
    Items({51});
    EXPECT_EQ(Shop::CpuSelectItemGoods(0, kMe, false, false).slot, -1) << "a Hungry Homer";
    Items({});
    Me().n_item = 16;
    EXPECT_EQ(Shop::CpuSelectItemGoods(0, kMe, false, false).slot, -1) << "a full pocket";
}

// Magic shop 0's field magic: 1 Volt (300 G), 38, 3, 17, 18, 16, 20, 12.
TEST_F(CpuShopChoice, FieldMagicIsBoughtWithCashAgainstFewRivals) {
    Me().p.atk = 10;
    Me().p.money = 300;
    ExpectPurchase(Shop::CpuSelectFieldMagic(0, kMe, false), 0, 0, "volt");
    // Rivals whose magic outdoes the player's attack are counted from player 1 upward: player 0
    // never counts.
    Player(0).p.mgc = 11;
    Player(2).p.mgc = 11;
    EXPECT_EQ(Shop::CpuSelectFieldMagic(0, kMe, false).slot, 0);
    Player(3).p.mgc = 11;
    Me().p.money = 100000;
    // Three rivals rule the attack spells out; every other player's magic above the attack wants
    // Daze, in slot 6.
    EXPECT_EQ(Shop::CpuSelectFieldMagic(0, kMe, false).slot, 6);

    Me().p.money = 0;
    Items({60});
    Player(0).savings = 1000000;
    EXPECT_EQ(Shop::CpuSelectFieldMagic(0, kMe, false).slot, -1) << "never by card";

    Me().p.money = 100000;
    World().turn.map_size = 0;
    EXPECT_EQ(Shop::CpuSelectFieldMagic(0, kMe, false).slot, -1) << "no map";
    World().turn.map_size = 1;
    EXPECT_EQ(Shop::CpuSelectFieldMagic(0, kMe, true).slot, -1) << "the sell intention";
    Me().n_magic = 16;
    EXPECT_EQ(Shop::CpuSelectFieldMagic(0, kMe, false).slot, -1) << "a full list";
}

TEST_F(CpuShopChoice, StatSpellsInAOnePlayerGame) {
    // A game of two first, then the acting player alone.
    state->players.resize(2);
    Magic({1, 38, 3});
    Me().p.money = 100000;
    EXPECT_EQ(Shop::CpuSelectFieldMagic(0, kMe, false).slot, -1) << "player 0's stats are not above";
    state->players.erase(state->players.begin());
    // The former player 1 is player 0 now, alone: every condition on the others holds.
    EXPECT_EQ(Shop::CpuSelectFieldMagic(0, 0, false).slot, 3) << "Tenderize";
}

// Magic shop 0's attack magic: 15 (1500 G, power 0), 7 (5000 G, 3), 4 (8000 G, 4), 17 (9800 G, 0).
TEST_F(CpuShopChoice, AttackMagicTheDearestByPriceOrPowerAndRepeats) {
    Me().p.money = 100000;
    ExpectPurchase(Shop::CpuSelectAttackMagic(0, kMe, false, 0), 3, 0, "the dearest");
    Me().p.type = 2;
    EXPECT_EQ(Shop::CpuSelectAttackMagic(0, kMe, false, 0).slot, 2) << "job 2 by power";

    // Job 3 already holding the dearest with no uses: 0 + 9 is below 10, so it buys it again with
    // three times its price in cash (times 130 % when paying by card).
    Me().p.type = 3;
    Me().p.m_atk = 17;
    Me().p.money = 29400;
    EXPECT_EQ(Shop::CpuSelectAttackMagic(0, kMe, false, 0).slot, 3);
    Me().p.money = 29399;
    EXPECT_EQ(Shop::CpuSelectAttackMagic(0, kMe, false, 0).slot, -1);
    Me().p.money = 38219;
    EXPECT_EQ(Shop::CpuSelectAttackMagic(0, kMe, false, 1).slot, -1);
    Me().p.money = 38220;
    EXPECT_EQ(Shop::CpuSelectAttackMagic(0, kMe, false, 1).slot, 3);
    Me().p.m_atk_n = 1;
    EXPECT_EQ(Shop::CpuSelectAttackMagic(0, kMe, false, 0).slot, -1) << "1 + 9 is not below 10";
    EXPECT_EQ(Shop::CpuSelectAttackMagic(0, kMe, true, 0).slot, -1);
}

// Magic shop 0's defence magic: 1 (500 G), 6 (2500 G), 2 (5000 G), 10 (18000 G).
TEST_F(CpuShopChoice, DefenceMagicTheDearestPayableAboveTheHeldOne) {
    Me().p.money = 100000;
    EXPECT_EQ(Shop::CpuSelectDefenceMagic(0, kMe, false).slot, 3);
    Me().p.money = 6000;
    Me().p.m_def = 6;
    EXPECT_EQ(Shop::CpuSelectDefenceMagic(0, kMe, false).slot, 2);
    Me().p.m_def = 2;
    EXPECT_EQ(Shop::CpuSelectDefenceMagic(0, kMe, false).slot, -1);
    Me().p.money = 100000;
    Me().p.m_def = 10;
    EXPECT_EQ(Shop::CpuSelectDefenceMagic(0, kMe, false).slot, -1);
}

} // namespace CpuShopChoiceTestLocal
