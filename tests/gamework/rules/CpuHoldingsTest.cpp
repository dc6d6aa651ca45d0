/*
 * Checks how the computer player decides what to sell and which shop is worth a visit, using
 * hand-built views instead of a running game. The tests fill a Shopper, let a case's setup change
 * it, and pass its view to the GameWork functions, which answer with a slot, a sum, a continent, a
 * count or a negative code. The view's continent callback writes into the same Shopper, so the
 * equipment and battle magic tests can also check which continents were proposed, and in what
 * order. Prices and shop stocks come from the game's own tables, so a change there can shift the
 * expected numbers.
 */
#include "gamework/rules/CpuShopping.h"

#include "gamework/rules/ItemTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace CpuHoldingsTestLocal {

using GameWork::CpuShopperView;

// A player of four, third in rank, on a map with events running and some money; everything else
// empty. The continent choice agrees and logs its questions.
struct Shopper {
    CpuShopperView view;
    // The (kind, continent) pairs in call order. Tests compare the whole list, so a question too
    // many or in the wrong order fails even when the final answer is right.
    std::vector<std::pair<int, int>> asked;
    int refuse = -2; // a continent the choice refuses (-2 none)

    // The callback captures this, so a Shopper must stay where it was built: a copy's view would
    // go on logging into the original's list and reading the original's refuse. The tests build it
    // in place and hand it to setups by reference.
    Shopper() {
        view.playerCount = 4;
        view.rank = 3;
        view.mapSize = 1;
        view.turnEvent = 1;
        view.money = 1000;
        view.mgc = 10;
        // Equal to the player's own 10 on purpose: volt is sold only when all rivals are strictly
        // higher, so by default it stays.
        view.othersMgc = {10, 10, 10};
        view.itemMax = 16;
        view.magicMax = 16;
        view.continentChoice = [this](int kind, int continent) {
            asked.emplace_back(kind, continent);
            return continent == refuse ? -1 : continent;
        };
    }
    // Replaces the whole list, clearing the old slots first, so a second call in one test leaves
    // nothing behind. Ids fill the slots from 0, which makes an id's place in the list the slot
    // number expected from EvalHoldings.
    void Items(std::initializer_list<int> ids) {
        view.items = {};
        int s = 0;
        for (int id : ids) view.items[std::size_t(s++)] = id;
        view.itemCount = s;
    }
    void Magic(std::initializer_list<int> ids) {
        view.magic = {};
        int s = 0;
        for (int id : ids) view.magic[std::size_t(s++)] = id;
        view.magicCount = s;
    }
};

// The expected values are slot numbers from 0, or -1 when nothing held may be sold. Both kinds are
// asked in each case, so an item case also shows that an empty magic list gives -1.
struct SellCase {
    std::string name;
    std::function<void(Shopper&)> setup;
    int firstItem;  // EvalHoldings(1, 1)
    int firstMagic; // EvalHoldings(2, 1)
};

TEST(CpuHoldings, EachSellRuleDecidesTheFirstSellableSlot) {
    // Many rows come in pairs on either side of a condition: item 38 stays at 99999 and goes at
    // 100000. The answer is the first slot that may go, not the first filled one: in {9, 12, 12}
    // magic 9 stays, so the first of the two 12s gives slot 1.
    const std::vector<SellCase> cases = {
        {"potion beside an elixir goes", [](Shopper& s) { s.Items({2, 1}); }, 1, -1},
        {"of two elixirs the first goes", [](Shopper& s) { s.Items({2, 2}); }, 0, -1},
        {"a lone potion stays", [](Shopper& s) { s.Items({1}); }, -1, -1},
        {"a lone potion goes for job 1", [](Shopper& s) { s.Items({1}); s.view.job = 1; }, 0, -1},
        {"panacea goes beside an antidote", [](Shopper& s) { s.Items({47, 21}); }, 1, -1},
        {"magic meds stay at 99999", [](Shopper& s) { s.Items({38}); s.view.money = 99999; }, -1, -1},
        {"magic meds go above 99999", [](Shopper& s) { s.Items({38}); s.view.money = 100000; }, 0, -1},
        {"the last keeps its contract", [](Shopper& s) { s.Items({44}); s.view.rank = 4; }, -1, -1},
        {"a contract goes otherwise", [](Shopper& s) { s.Items({44}); }, 0, -1},
        {"field warp stays during an event", [](Shopper& s) { s.Items({45}); }, -1, -1},
        {"field warp held twice goes", [](Shopper& s) { s.Items({45, 45}); }, 0, -1},
        {"field warp goes with no event", [](Shopper& s) { s.Items({45}); s.view.turnEvent = 0; }, 0, -1},
        {"item 49 goes in debt", [](Shopper& s) { s.Items({49}); s.view.money = -1; }, 0, -1},
        {"item 17 does not go in debt", [](Shopper& s) { s.Items({17}); s.view.money = -1; }, -1, -1},
        {"item 19 goes without a map", [](Shopper& s) { s.Items({19}); s.view.mapSize = 0; }, 0, -1},
        {"item 19 stays in debt", [](Shopper& s) { s.Items({19}); s.view.money = -1; }, -1, -1},
        {"item 23 always goes, item 3 never", [](Shopper& s) { s.Items({3, 23}); }, 1, -1},
        {"volt goes when every rival's magic is higher", [](Shopper& s) { s.Magic({1}); s.view.othersMgc = {11, 12, 13}; }, -1, 0},
        {"volt stays beside an equal rival", [](Shopper& s) { s.Magic({1}); s.view.othersMgc = {11, 10, 13}; }, -1, -1},
        {"mix-up goes for the leader", [](Shopper& s) { s.Magic({33}); s.view.rank = 1; }, -1, 0},
        {"mystery goes in debt", [](Shopper& s) { s.Magic({35}); s.view.money = -5; }, -1, 0},
        {"magic 24 held twice goes", [](Shopper& s) { s.Magic({24, 24}); }, -1, 0},
        {"squall once stays, magic 25 always goes", [](Shopper& s) { s.Magic({12, 25}); }, -1, 1},
        {"squall twice goes", [](Shopper& s) { s.Magic({9, 12, 12}); }, -1, 1},
    };
    for (const SellCase& c : cases) {
        Shopper s;
        c.setup(s);
        EXPECT_EQ(GameWork::EvalHoldings(s.view, 1, 1), c.firstItem) << c.name;
        EXPECT_EQ(GameWork::EvalHoldings(s.view, 2, 1), c.firstMagic) << c.name;
    }
}

// With second argument 0 EvalHoldings returns money instead of a slot. Items make 4100 / 2 = 2050
// and magic 700 / 2 = 350; kind 3 adds both to 2400.
TEST(CpuHoldings, TheTotalIsHalfTheSellablePricesAndItemsComeFirst) {
    Shopper s;
    s.Items({1, 2, 2, 23});   // the potion (600), both elixirs (1500 each) and the trap dodger (500)
    s.Magic({9, 25, 1});      // magic 25 (700); volt stays
    EXPECT_EQ(GameWork::EvalHoldings(s.view, 1, 0), (600 + 1500 + 1500 + 500) / 2);
    EXPECT_EQ(GameWork::EvalHoldings(s.view, 2, 0), 350);
    EXPECT_EQ(GameWork::EvalHoldings(s.view, 3, 0), 2050 + 350);
    EXPECT_EQ(GameWork::EvalHoldings(s.view, 3, 1), 0);
    EXPECT_EQ(GameWork::EvalHoldings(s.view, 0, 1), -1);

    // The magic list is still {9, 25, 1}, so the answer 1 is the slot of magic 25. For kind 3 the
    // number alone does not tell an item slot from a magic slot.
    s.Items({3});
    EXPECT_EQ(GameWork::EvalHoldings(s.view, 3, 1), 1) << "no sellable item: the first sellable magic slot";

    // An odd total is halved toward zero (the Magic Meds' price follows its holder's money).
    const int meds = GameWork::ItemTable[38].price;
    // The table is shared with the other tests in this program, so the saved price has to be put
    // back at the end. The checks in between are EXPECT, which do not leave the test on failure,
    // so the restoring line is still reached.
    GameWork::ItemTable[38].price = 1001;
    // Above the 99999 limit for selling item 38; with the default 1000 it would stay and the total
    // would be 0.
    s.view.money = 200000;
    s.Items({38});
    EXPECT_EQ(GameWork::EvalHoldings(s.view, 1, 0), 500);
    GameWork::ItemTable[38].price = meds;
}

// A result of 0 or more is the chosen continent; -1 means nothing better is on sale, -2 that the
// choice refused, -3 that the funds fall short. Funds are money plus half the sellable prices,
// plus savings if the own card is held: 800 + 500 / 2 just reaches 1050.
TEST(CpuHoldings, EquipmentChoiceCodes) {
    // Weapon shop 0 offers weapon 2 (450), armour 2 (280) and shield 2 (320) to a bare player:
    // 1050 in all. Shop 1's first upgrades over the best of shop 0 (weapon 4, armour 4, shield 3)
    // are weapon 5 (6800), armour 5 (5200) and shield 4 (5400).
    struct Case {
        std::string name;
        std::function<void(Shopper&)> setup;
        int expected;
        std::vector<std::pair<int, int>> asked;
    };
    // The choice is asked only once the goods are affordable, hence the empty lists beside -3 and
    // -1. Continents are tried from the last to the first. At 17399 shop 1 is one short of 6800 +
    // 5200 + 5400 = 17400, and shop 0, having nothing better, does not turn that -3 into -1.
    const std::vector<Case> cases = {
        {"affordable and accepted", [](Shopper& s) { s.view.money = 1050; }, 0, {{7, 0}}},
        {"a gold short", [](Shopper& s) { s.view.money = 1049; }, -3, {}},
        {"sellable holdings count", [](Shopper& s) { s.view.money = 800; s.Items({23}); }, 0, {{7, 0}}},
        {"savings count with the own card", [](Shopper& s) { s.view.money = 50; s.view.savings = 1000; s.view.holdsOwnCard = true; }, 0, {{7, 0}}},
        {"savings do not count without it", [](Shopper& s) { s.view.money = 50; s.view.savings = 1000; }, -3, {}},
        {"refused", [](Shopper& s) { s.view.money = 1050; s.refuse = 0; }, -2, {{7, 0}}},
        {"nothing better", [](Shopper& s) { s.view.weapon = 4; s.view.armor = 4; s.view.shield = 3; }, -1, {}},
        {"the last continent first",
         [](Shopper& s) { s.view.openContinents = 2; s.view.money = 20000; }, 1, {{7, 1}}},
        {"a continent with nothing better keeps the status",
         [](Shopper& s) { s.view.openContinents = 2; s.view.weapon = 4; s.view.armor = 4; s.view.shield = 3; s.view.money = 17399; },
         -3, {}},
        {"refused on the last, affordable on the first",
         [](Shopper& s) { s.view.openContinents = 2; s.view.money = 17400; s.refuse = 1; }, 0, {{7, 1}, {7, 0}}},
    };
    for (const Case& c : cases) {
        Shopper s;
        // Set before the setup runs, so that a case can open a second continent.
        s.view.openContinents = 1;
        c.setup(s);
        EXPECT_EQ(GameWork::ChooseArmsShop(s.view), c.expected) << c.name;
        EXPECT_EQ(s.asked, c.asked) << c.name;
    }
}

TEST(CpuHoldings, BattleMagicChoiceValuesAttackMagicByPowerForJobTwo) {
    // Magic shop 0: attack magic 15 (1500, power 0), 7 (5000, power 3), 4, 17; defence magic 1
    // (500) first. By price the first upgrade is 15, by power 7.
    Shopper s;
    s.view.openContinents = 1;
    // Exactly 1500 for attack magic 15 plus 500 for defence magic 1.
    s.view.money = 2000;
    EXPECT_EQ(GameWork::ChooseMagicShop(s.view), 0);
    EXPECT_EQ(s.asked, (std::vector<std::pair<int, int>>{{8, 0}}));
    s.asked.clear();
    // Magic 15 has power 0 and is no upgrade by power, so the choice passes on to magic 7 and the
    // bill rises to 5500.
    s.view.job = 2;
    EXPECT_EQ(GameWork::ChooseMagicShop(s.view), -3) << "5000 + 500 is too dear";
    s.view.money = 5500;
    EXPECT_EQ(GameWork::ChooseMagicShop(s.view), 0);
    // Nothing better: attack magic 4 (power 4) beats every stocked power for job 2, defence magic 10
    // (18000) every stocked price.
    s.view.attackMagic = 4;
    s.view.defenceMagic = 10;
    EXPECT_EQ(GameWork::ChooseMagicShop(s.view), -1);
    // By price, attack magic 17 (9800) still beats 4 (8000).
    s.view.job = 0;
    // One short of 9800. Defence magic 10 still has no better, so attack magic 17 is the whole
    // bill, and -3 instead of -1 shows that price counts again.
    s.view.money = 9799;
    EXPECT_EQ(GameWork::ChooseMagicShop(s.view), -3);
}

// The visit needs four wanted items, at least 3001 in money, more than three free slots and fewer
// than four spinners. Ids 4 to 7 count together as spinners; holding four fails the test but
// leaves the wanted count at 4.
TEST(CpuHoldings, ItemShopTest) {
    // Item shop 0 stocks 4, 13, 1, 22, 29, 30, 32, 27. A bare player below the boss's attack wants
    // the spinner, the crystal, the potion and the mochi: 4.
    const auto base = [](Shopper& s) {
        s.view.continent = 0;
        s.view.money = 3001;
        s.view.atk = 5;
        s.view.bossAtk = 6;
    };
    struct Case {
        std::string name;
        std::function<void(Shopper&)> setup;
        int wanted;
        int test;
    };
    const std::vector<Case> cases = {
        {"four wanted", [](Shopper&) {}, 4, 0},
        {"funds below 3001", [](Shopper& s) { s.view.money = 3000; }, 4, -1},
        {"savings do not count", [](Shopper& s) { s.view.money = 3000; s.view.savings = 9999; s.view.holdsOwnCard = true; }, 4, -1},
        {"a held crystal puts the crystal off", [](Shopper& s) { s.Items({8}); }, 3, -1},
        {"a held elixir puts the potion off", [](Shopper& s) { s.Items({2}); }, 3, -1},
        {"the soul mop when cursed", [](Shopper& s) { s.view.status6 = 1; }, 5, 0},
        {"the mochi once strong enough", [](Shopper& s) { s.view.atk = 6; }, 3, -1},
        {"four spinners are too many", [](Shopper& s) { s.Items({4, 5, 6, 7}); }, 4, -1},
        {"three spinners are not", [](Shopper& s) { s.Items({4, 5, 6}); s.view.status5 = 1; }, 5, 0},
        {"three free slots", [](Shopper& s) { s.view.itemMax = 16; s.view.itemCount = 13; }, 4, -1},
    };
    // The base goes first so that the setup can override it.
    for (const Case& c : cases) {
        Shopper s;
        base(s);
        c.setup(s);
        EXPECT_EQ(GameWork::CountWantedItems(s.view), c.wanted) << c.name;
        EXPECT_EQ(GameWork::TestItemShop(s.view), c.test) << c.name;
    }
}

// Like the item shop, this needs four wanted spells and more than three free slots, but also a map
// and at least 10001 in money. Third by magic loses the three attack spells and keeps Slow, so 4
// falls to 1.
TEST(CpuHoldings, MagicShopTest) {
    // Magic shop 0's field magic: 1, 38, 3, 17, 18, 16, 20, 12. The player second by magic wants
    // the three attack spells; being last by speed adds Slow.
    const auto base = [](Shopper& s) {
        s.view.continent = 0;
        s.view.money = 10001;
        s.view.rankByMagic = 2;
        s.view.rankBySpeed = 4;
    };
    struct Case {
        std::string name;
        std::function<void(Shopper&)> setup;
        int wanted;
        int test;
    };
    const std::vector<Case> cases = {
        {"four wanted", [](Shopper&) {}, 4, 0},
        {"no map", [](Shopper& s) { s.view.mapSize = 0; }, 4, -1},
        {"funds below 10001", [](Shopper& s) { s.view.money = 10000; }, 4, -1},
        {"third by magic", [](Shopper& s) { s.view.rankByMagic = 3; }, 1, -1},
        {"the next stage held", [](Shopper& s) { s.Magic({36}); }, 3, -1},
        {"last in everything", [](Shopper& s) { s.view.rankByMagic = 4; s.view.rankByAttack = 4; s.view.rankByDefence = 4; }, 4, 0},
        {"three free slots", [](Shopper& s) { s.view.magicCount = 13; }, 4, -1},
    };
    for (const Case& c : cases) {
        Shopper s;
        base(s);
        c.setup(s);
        EXPECT_EQ(GameWork::CountWantedMagic(s.view), c.wanted) << c.name;
        EXPECT_EQ(GameWork::TestMagicShop(s.view), c.test) << c.name;
    }
}

// A rank is one plus the number of strictly greater values, so equals share the better rank and
// the next one is skipped: in {5, 7, 7, 3} both 7s are first and 5 is third. Two players tied at
// the bottom of four would both be third, and nobody fourth.
TEST(CpuHoldings, RanksCountStrictlyGreaterValues) {
    const std::vector<int> values = {5, 7, 7, 3};
    EXPECT_EQ(GameWork::RankAmong(values, 0), 3);
    EXPECT_EQ(GameWork::RankAmong(values, 1), 1);
    EXPECT_EQ(GameWork::RankAmong(values, 2), 1);
    EXPECT_EQ(GameWork::RankAmong(values, 3), 4);
    EXPECT_EQ(GameWork::RankAmong({9}, 0), 1);
}

} // namespace CpuHoldingsTestLocal
