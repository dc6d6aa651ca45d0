// The village visit's rules, worked out by hand: the background by level and season, the
// development, the event draws with the companions' wider ranges, the parcel's reward and
// destination, the chasing-away table, the raid's bounty and the computer player's choices.
#include "gamework/rules/VillageRules.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace VillageRulesTestLocal {

namespace R = GameWork::VillageRules;

// A draw source that hands out the listed numbers and counts what was taken.
struct Draws {
    // Source() takes from the front without checking for an empty list, so a case must list at
    // least as many numbers as the rule draws.
    std::deque<std::uint32_t> values;
    int taken = 0;
    // The returned function holds a pointer to this object, so the Draws must stay alive and in
    // place while a rule uses it. In return, taken can be read here after the call.
    std::function<std::uint32_t()> Source() {
        return [this] {
            ++taken;
            const std::uint32_t v = values.front();
            values.pop_front();
            return v;
        };
    }
};

TEST(VillageRulesTest, TheBackgroundFollowsLevelAndSeasonExceptForTheFixedSeasonVillages) {
    struct Case {
        int village, lv, season, expected;
    };
    // The number is 4 * lv + season, so a city in winter gives 4 * 2 + 3 = 11. Villages 27 and 31
    // put 3 in place of the season and 43 and 45 put 1, while the level still counts: 45 at level
    // 1 gives 4 + 1 = 5. Villages 25 and 48 keep the season passed in.
    for (const Case& c : std::vector<Case>{{0, 0, 0, 0},  // a village in spring
                                           {5, 2, 3, 11}, // a city in winter
                                           {12, 1, 2, 6}, // a town in autumn
                                           {27, 0, 0, 3}, // always winter
                                           {31, 2, 1, 11},
                                           {25, 0, 1, 1}, // next to the winter ones, seasonal
                                           {45, 1, 3, 5}, // always summer
                                           {43, 0, 0, 1},
                                           {48, 0, 2, 2}})
        EXPECT_EQ(R::BackgroundNo(c.village, c.lv, c.season), c.expected) << "village " << c.village;
}

TEST(VillageRulesTest, ADevelopmentDoublesIncomeTriplesThePriceAndACityHasNoPrice) {
    // The fields go in as level, income and price of the next step.
    const R::Development town = R::Develop({0, 200, 1000});
    EXPECT_EQ(town.lv, 1);
    EXPECT_EQ(town.income, 400);
    EXPECT_EQ(town.next, 3000);
    // The first result is fed back in. Income doubles again, 400 to 800, but level 2 is the last
    // one, so the price becomes 0 instead of 3 * 3000.
    const R::Development city = R::Develop(town);
    EXPECT_EQ(city.lv, 2);
    EXPECT_EQ(city.income, 800);
    EXPECT_EQ(city.next, 0);
    // The computer pays only with more than twice the price.
    EXPECT_FALSE(R::CpuDonates(2000, 1000));
    // The comparison is strict: 2000 is exactly twice the price and is refused, 2001 is enough.
    EXPECT_TRUE(R::CpuDonates(2001, 1000));
    // With a price of 0, as a city has, twice the price is 0 too, and a player in debt still does
    // not pay.
    EXPECT_FALSE(R::CpuDonates(-5, 0));
}

TEST(VillageRulesTest, TheComputerTakesTheLastOfTheFourTreasuresItLacks) {
    std::vector<int> held(100, 0);
    // The lambda refers to held itself, so each later change to it is seen by the next call.
    const auto count = [&held](int t) { return held[std::size_t(t)]; };
    // With none of the four held the last one, 28, is taken. Once 28 is held the choice falls back
    // to 26, and with 26 and 30 held as well it reaches 29.
    EXPECT_EQ(R::CpuSwappedTreasure(7, count), 28);
    held[28] = 1;
    EXPECT_EQ(R::CpuSwappedTreasure(7, count), 26);
    held[26] = held[30] = 2;
    EXPECT_EQ(R::CpuSwappedTreasure(7, count), 29);
    held[29] = 1;
    EXPECT_EQ(R::CpuSwappedTreasure(7, count), 7) << "holding all four keeps the village's treasure";
}

TEST(VillageRulesTest, TheOwnVillageEventByDrawWithTheCompanionsWiderRanges) {
    using E = R::OwnEvent;
    // The two companion bits of flg: 0x20 widens the repair range and 0x40 the rest range.
    const unsigned girl2 = 0x20, girl3 = 0x40;
    struct Case {
        int d;
        unsigned flg;
        int lv;
        bool weary;
        E expected;
    };
    // The draw picks a range first, then a condition may still turn the event into None. Rest is 0
    // and 1, reaching 5 with girl3, and needs weariness. Repair is 7 and 8, reaching 12 with
    // girl2, and needs level 2. Draws 6 and 13 give their events with no bit set, while 14 and 15
    // give nothing, even with both bits.
    for (const Case& c : std::vector<Case>{{0, 0, 0, true, E::Rest},
                                           {1, 0, 0, true, E::Rest},
                                           {1, 0, 0, false, E::None},
                                           {2, 0, 0, true, E::None},
                                           {5, girl3, 0, true, E::Rest},
                                           {5, girl3, 0, false, E::None},
                                           {6, 0, 0, false, E::Parcel},
                                           {7, 0, 2, false, E::Repair},
                                           {8, 0, 2, false, E::Repair},
                                           {8, 0, 1, false, E::None},
                                           {9, 0, 2, false, E::None},
                                           {12, girl2, 2, false, E::Repair},
                                           {12, girl2, 1, false, E::None},
                                           {13, 0, 0, false, E::Granddaughter},
                                           {14, girl2 | girl3, 2, true, E::None},
                                           {15, 0, 2, true, E::None}})
        EXPECT_EQ(R::OwnEventOf(c.d, c.flg, c.lv, c.weary), c.expected) << "draw " << c.d << " flg " << c.flg;
}

TEST(VillageRulesTest, TheParcelPaysByTheWeekAndItsDestinationIsDrawnAmongTheVillagesOfPlayersOrNobody) {
    // The reward is 5000 times the week, so week 20 pays 20 * 5000 = 100000.
    EXPECT_EQ(R::ParcelReward(1), 5000);
    EXPECT_EQ(R::ParcelReward(20), 100000);
    // Villages 0-4: 0 is the current one, 1 and 3 held by monsters and the boss.
    const std::vector<unsigned> owners{0, 5, 4, 6, 2};
    // Owners 5 and 6 rule a village out, and so does being the current one. Here villages 2 and 4
    // remain; in the next two lists nothing does. The answer tells beforehand whether redrawing
    // can succeed.
    EXPECT_TRUE(R::HasParcelDestination(0, owners));
    EXPECT_FALSE(R::HasParcelDestination(0, {1, 5, 6}));
    EXPECT_FALSE(R::HasParcelDestination(0, {3}));
    Draws draws{{10, 11, 13, 7}};
    // 10 % 5 = 0 (here), 11 % 5 = 1 (monsters), 13 % 5 = 3 (boss), 7 % 5 = 2.
    EXPECT_EQ(R::ParcelDestination(0, owners, draws.Source()), 2);
    // Three rejected draws and the accepted one: every rejection uses up a number of the
    // generator.
    EXPECT_EQ(draws.taken, 4);
}

TEST(VillageRulesTest, TheVisitorEventByDrawWithTheCompanionBits) {
    using E = R::VisitorEvent;
    // Bit 0x10 stretches the sale from draw 0 to draws 0 to 2, and bit 0x20 stretches the chase
    // from 3 to 3 to 5. Neither bit moves the other event, and 6 and 7 stay empty.
    for (int d = 0; d < 8; ++d) {
        const E plain = d == 0 ? E::Sale : d == 3 ? E::Chase : E::None;
        EXPECT_EQ(R::VisitorEventOf(d, 0), plain) << d;
        const E sale = d <= 2 ? E::Sale : d == 3 ? E::Chase : E::None;
        EXPECT_EQ(R::VisitorEventOf(d, 0x10), sale) << d;
        const E chase = d == 0 ? E::Sale : d >= 3 && d <= 5 ? E::Chase : E::None;
        EXPECT_EQ(R::VisitorEventOf(d, 0x20), chase) << d;
    }
    EXPECT_EQ(R::SalePrice(700), 7000);
    // Ten times the income would be 2000000000, which still fits an int, so the result is the cap
    // and not an overflow.
    EXPECT_EQ(R::SalePrice(200000000), 999999999);
}

TEST(VillageRulesTest, TheChasingAwayStatusByDraw) {
    // draw -> slot, base, spread, text
    const std::vector<std::array<int, 5>> rows{{0, 8, 1, 0, 4624},  {2, 8, 1, 0, 4624}, {3, 3, 4, 3, 4625},
                                               {4, 3, 4, 3, 4625},  {5, 2, 5, 3, 4626}, {7, 2, 5, 3, 4626},
                                               {8, 22, 4, 3, 4627}, {9, 28, 2, 0, 4628}};
    // The rows take the ends of each band of draws: 0 to 2, 3 and 4, 5 to 7, then 8 and 9 alone.
    for (const auto& row : rows) {
        const R::ChaseStatus& s = R::ChaseStatusOf(row[0]);
        EXPECT_EQ(s.slot, row[1]) << row[0];
        EXPECT_EQ(s.base, row[2]) << row[0];
        EXPECT_EQ(s.spread, row[3]) << row[0];
        EXPECT_EQ(s.text, row[4]) << row[0];
    }
    EXPECT_EQ(R::ChaseStatusOf(8).b, -150);
}

TEST(VillageRulesTest, TheComputersRaidBiasDrawsByItsCom) {
    struct Case {
        unsigned com, rank;
        std::deque<std::uint32_t> draws;
        bool turns;
        int taken;
    };
    // A nonzero remainder of the first draw by com turns the raid at once; otherwise a second draw
    // % 10 must be below the rank. Com 0 has to skip the first draw, since a remainder by 0 is
    // undefined.
    for (Case c : std::vector<Case>{
             {0, 2, {11}, true, 1},     // com 0: no com draw, 11 % 10 = 1 < rank 2
             {0, 1, {11}, false, 1},    // 1 is not below rank 1
             {1, 4, {5, 13}, true, 2},  // % 1 is always 0; 13 % 10 = 3 < 4
             {1, 1, {5, 10}, true, 2},  // 0 < 1
             {3, 1, {4, 99}, true, 1},  // 4 % 3 != 0 turns it at once
             {3, 1, {6, 99}, false, 2}, // 6 % 3 = 0, 99 % 10 = 9
         }) {
        Draws draws{c.draws};
        EXPECT_EQ(R::CpuRaidBiasTurns(c.com, c.rank, draws.Source()), c.turns) << "com " << c.com;
        // The count tells the two ways apart: with {4, 99} the 99 must stay undrawn.
        EXPECT_EQ(draws.taken, c.taken) << "com " << c.com;
    }
    // The three values beat each other in a ring, 0 to 1 to 2 and back to 0.
    EXPECT_EQ(R::BeatenBy(0), 1);
    EXPECT_EQ(R::BeatenBy(1), 2);
    EXPECT_EQ(R::BeatenBy(2), 0);
}

TEST(VillageRulesTest, TheComputersChoiceInAnotherPlayersVillage) {
    // The base view is a city with usable items, a low total, and a player neither last nor in
    // debt, so each row changes just what its case needs.
    R::CpuVisitorView base;
    base.lv = 2;
    base.items = {3, 55, 56, 19};
    base.itemCount = 4;
    base.rank = 2;
    base.playerCount = 4;
    base.money = 5000;
    base.total = 100;
    base.week = 1;
    struct Case {
        const char* what;
        std::function<void(R::CpuVisitorView&)> change;
        int choice, slot;
    };
    // Choice 1 uses the item in the given slot, counted from 0. In the other rows the slot is -1.
    // Items 56 and 19 go before 55: slot 2 wins although 55 lies in slot 1.
    for (const Case& c : std::vector<Case>{
             {"a city: the first Honeytrap or Charm Potion", [](R::CpuVisitorView&) {}, 1, 2},
             {"only the Gag Gift",
              [](R::CpuVisitorView& v) {
                  v.items = {3, 55, 0, 0};
                  v.itemCount = 2;
              },
              1, 1},
             {"a town: no item is used, and 100 is not above 800", [](R::CpuVisitorView& v) { v.lv = 1; }, 2,
              -1},
             {"sealed", [](R::CpuVisitorView& v) { v.sealed = 3; }, 2, -1},
             {"drunk leaves",
              [](R::CpuVisitorView& v) {
                  // The items and a huge total are both there, so this status must be tested
                  // before either of them.
                  v.status28 = 2;
                  v.total = 99999;
              },
              2, -1},
             {"a rich village",
              [](R::CpuVisitorView& v) {
                  v.lv = 0;
                  v.total = 801;
              },
              0, -1},
             {"week 2 raises the bar",
              [](R::CpuVisitorView& v) {
                  v.lv = 0;
                  // 1600 would clear the bar of 800 in week 1, but not in week 2.
                  v.total = 1600;
                  v.week = 2;
              },
              2, -1},
             {"last, in debt, lifted above 1000",
              [](R::CpuVisitorView& v) {
                  v.lv = 0;
                  v.rank = 4;
                  v.money = -100;
                  // Rank 4 of 4 players with negative money lowers what is needed even in week 9.
                  // The limit lies between this 1101 and the 1100 of the next case.
                  v.total = 1101;
                  v.week = 9;
              },
              0, -1},
             {"last, in debt, not lifted enough",
              [](R::CpuVisitorView& v) {
                  v.lv = 0;
                  v.rank = 4;
                  v.money = -100;
                  v.total = 1100;
                  v.week = 9;
              },
              2, -1},
             {"without items the leave option is 1",
              [](R::CpuVisitorView& v) {
                  // With no items the menu loses an entry, so leaving moves up from 2 to 1.
                  v.items = {};
                  v.itemCount = 0;
              },
              1, -1},
         }) {
        // Each case changes its own copy, so no change reaches the next one.
        R::CpuVisitorView view = base;
        c.change(view);
        const R::CpuVisitorChoice choice = R::CpuChooseAction(view);
        EXPECT_EQ(choice.choice, c.choice) << c.what;
        EXPECT_EQ(choice.itemSlot, c.slot) << c.what;
    }
}

TEST(VillageRulesTest, TheComputersKeysWalkTheTwoColumnList) {
    using Keys = std::vector<std::pair<int, int>>;
    EXPECT_EQ(R::CpuItemKeys(-1), Keys{});
    EXPECT_EQ(R::CpuItemKeys(0), (Keys{{16, 20}}));
    // Slot 3 is row 1, column 1 of the list: key 8 once for the column, key 2 once for the row,
    // then 16 to confirm. Slot 4 is row 2, column 0, so key 2 comes twice.
    EXPECT_EQ(R::CpuItemKeys(3), (Keys{{8, 10}, {2, 10}, {16, 20}}));
    EXPECT_EQ(R::CpuItemKeys(4), (Keys{{2, 10}, {2, 10}, {16, 20}}));
}

} // namespace VillageRulesTestLocal
