// The rules of the inn, the castle and the church, worked out by hand: the inn's HP steps and the
// computer's stay, the ailments counted and cured, the castle's prize and computer panel, the
// church's cure prices and computer choices, and the warp's rows, fees and destinations.
#include "shop/rules/TempleRules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace TempleRulesTestLocal {

Shop::StatusSlots Status(std::initializer_list<std::pair<int, int>> set) {
    // The braces zero every slot first. Whole arrays are compared below, so a slot that is not
    // named has to be 0.
    Shop::StatusSlots status{};
    for (const auto& [slot, value] : set) status[std::size_t(slot)] = value;
    return status;
}

TEST(InnCastleChurchRules, TheInnRaisesHpInSingleStepsThatEndExactlyAtTheMaximum) {
    // 999 / 60 = 16.65 a step: 17.65, 34.3, 50.95 ... truncated.
    const auto steps = Shop::InnRestSteps(1, 1000);
    EXPECT_EQ(steps[0], 17);
    EXPECT_EQ(steps[1], 34);
    EXPECT_EQ(steps[2], 50);
    EXPECT_EQ(steps.back(), 1000);
    for (std::size_t k = 1; k < steps.size(); ++k) EXPECT_LE(steps[k - 1], steps[k]) << k;
    // Already at full HP the 60 steps change nothing.
    for (const int hp : Shop::InnRestSteps(300, 300)) EXPECT_EQ(hp, 300);
    // From 0 to 3 the sixty steps of 0.05 add up to a little less than 3: the last is 3 all the same.
    EXPECT_EQ(Shop::InnRestSteps(0, 3).back(), 3);
    // Index 58 is the 59th step: 59 x 0.05 = 2.95, cut to 2. The maximum is reached only on the
    // last step, which is set rather than summed.
    EXPECT_EQ(Shop::InnRestSteps(0, 3)[58], 2);

    struct Case {
        int money, wish;
        bool stays;
    };
    // The stay needs both a wish and at least 200 G. 200 is just enough and 199 is not, and 5000 G
    // without the wish does not help.
    for (const Case& c : std::vector<Case>{{200, 1, true}, {199, 1, false}, {5000, 0, false}, {-10, 1, false}})
        EXPECT_EQ(Shop::InnCpuStays(c.money, c.wish), c.stays) << c.money << " " << c.wish;
}

// Slots 2, 3, 5, 6, 7 and 8 are the ones the cases show as ailments. Most are counted and cured at
// any value above 0; slots 5 and 6 are where the value itself matters, since a 2 there survives
// the full cure.
TEST(InnCastleChurchRules, CursesAndPossessionsOfTwoAreNeitherCountedNorCuredByAll) {
    struct Case {
        Shop::StatusSlots status;
        int count;
        Shop::StatusSlots afterAll;
    };
    // In the row with 5, 8 and 6 set, the count of 2 comes from slot 8 and from the 3 in slot 6.
    // That 3 is counted but stays after the cure, so the two functions do not apply the same test
    // to slot 6.
    const std::vector<Case> cases{
        {Status({}), 0, Status({})},
        {Status({{2, 3}, {3, 1}, {7, 5}, {8, 2}}), 4, Status({})},
        {Status({{5, 1}, {6, 1}}), 2, Status({})},
        {Status({{5, 2}, {6, 2}}), 0, Status({{5, 2}, {6, 2}})},
        {Status({{5, 2}, {8, 4}, {6, 3}}), 2, Status({{5, 2}, {6, 3}})},
        // Slots outside the table are neither counted nor touched.
        {Status({{4, 1}, {14, 6}, {28, 1}}), 0, Status({{4, 1}, {14, 6}, {28, 1}})},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        EXPECT_EQ(Shop::AilmentCount(cases[k].status), cases[k].count) << k;
        // Both cures change the array they are given, so each works on its own copy of the case's
        // status and starts from the same input.
        Shop::StatusSlots cured = cases[k].status;
        Shop::CureAll(cured);
        EXPECT_EQ(cured, cases[k].afterAll) << k;
        Shop::StatusSlots allRow = cases[k].status;
        Shop::CureRowClear(allRow, Shop::kCureAll);
        EXPECT_EQ(allRow, cases[k].afterAll) << "the church's All row cures as the castle " << k;
    }
    // A single row clears its slot whatever the value.
    Shop::StatusSlots cursed = Status({{5, 2}, {2, 1}});
    // The second argument is a row of the cure table, not a slot. Row 5 and slot 5 coincide here,
    // but poison sits in slot 8 and is row 3.
    Shop::CureRowClear(cursed, 5);
    EXPECT_EQ(cursed, Status({{2, 1}}));
}

// The prize grows in proportion to its argument, 7 x 2000 = 14000, and the name fee checked here
// is half the prize for the same argument.
TEST(InnCastleChurchRules, TheCastlesPrizeAndFeesAndItsComputerPanel) {
    EXPECT_EQ(Shop::CastlePrize(1), 2000);
    EXPECT_EQ(Shop::CastleNameFee(1), 1000);
    EXPECT_EQ(Shop::CastlePrize(7), 14000);
    // Id 5 stands at indexes 0, 2 and 3 and id 9 at index 1, so the number of copies found depends
    // on how many leading slots are searched.
    const std::array<unsigned int, 16> held{5, 9, 5, 5, 0};
    struct Prize {
        int event;
        unsigned int count, goods;
        int num;
        bool due;
    };
    // Event 7 is due whatever is held. Event 6 needs at least num copies of the goods within the
    // first count slots: four slots hold three 5s, which meets 3, but three slots hold only two. A
    // num of 0 or below is met by an empty pocket. Events 5 and 0 are not due even with num 0.
    for (const Prize& c : std::vector<Prize>{{7, 0, 0, 99, true},
                                             {6, 0, 5, 0, true},
                                             {6, 0, 5, -1, true},
                                             {6, 4, 5, 3, true},
                                             {6, 3, 5, 3, false},
                                             {6, 16, 9, 2, false},
                                             {5, 16, 5, 0, false},
                                             {0, 16, 5, 0, false}})
        EXPECT_EQ(Shop::CastlePrizeDue(c.event, held, c.count, c.goods, c.num), c.due)
            << c.event << " " << c.count << " " << c.goods << " " << c.num;

    struct Panel {
        Shop::StatusSlots status;
        int funds, target, leave;
        int choice;
        bool clears;
    };
    // The order of the rows shows the priority. Slot 28 sends the computer out even with an
    // ailment; then a countable ailment gives 1; then a trip target with funds gives 2 and clears
    // the wish. A 2 in slot 5 is not countable, so that row falls through to the trip. Anything
    // else returns the leave index passed in.
    for (const Panel& c : std::vector<Panel>{{Status({{28, 1}, {2, 1}}), 1, 3, 3, 3, false},
                                             {Status({{8, 1}}), 1, 3, 3, 1, false},
                                             {Status({{5, 2}}), 1, 3, 3, 2, true},
                                             {Status({}), 1, -1, 3, 3, false},
                                             {Status({}), 0, 4, 3, 3, false},
                                             {Status({}), 0, -1, 2, 2, false}}) {
        const Shop::CpuPanel panel = Shop::CastleCpuCommand(c.status, c.funds, c.target, c.leave);
        EXPECT_EQ(panel.choice, c.choice) << c.funds << " " << c.target;
        EXPECT_EQ(panel.clearsTripWish, c.clears) << c.funds << " " << c.target;
    }
}

// Any nonzero count of the treasure halves a price once: two of them still give 500 for row 3, not
// 250. Row 6 is the All row.
TEST(InnCastleChurchRules, CurePricesHalveWithTreasure18AndTheComputerCuresAllFromItsThreshold) {
    EXPECT_EQ(Shop::CurePrice(0, 0), 100);
    EXPECT_EQ(Shop::CurePrice(5, 0), 1500);
    EXPECT_EQ(Shop::CurePrice(6, 0), 2500);
    EXPECT_EQ(Shop::CurePrice(6, 1), 1250);
    EXPECT_EQ(Shop::CurePrice(3, 2), 500);

    struct Case {
        Shop::StatusSlots status;
        int money, treasure18;
        int row;
    };
    // Fear 100 + poison 1000 + curse 1500 = 2600 (1300 with the treasure).
    const Shop::StatusSlots three = Status({{2, 1}, {8, 1}, {5, 1}});
    // All is chosen when the separate cures add up to enough and its own price can be paid. At
    // 2499 G the 2600 total qualifies but 2500 cannot be paid, so the choice falls back to the
    // first affordable ailment in table order, here fear in row 0. Sealed, row 2, is likewise
    // taken before poison, row 3. The result is -1 when nothing curable is affordable.
    for (const Case& c : std::vector<Case>{
             {three, 2500, 0, 6},
             {three, 2499, 0, 0},
             {three, 1250, 1, 6},
             {three, 1249, 1, 0},
             // Poison and sealed: 1800 does not reach the threshold, whatever the money.
             {Status({{8, 1}, {7, 1}}), 9000, 0, 2},
             {Status({{8, 1}}), 999, 0, -1},
             {Status({{8, 1}}), 500, 1, 3},
             // A curse of 2 is not curable: nothing to choose.
             {Status({{5, 2}}), 9000, 0, -1},
             // Possession (row 4) comes before the curse (row 5) in table order.
             {Status({{5, 1}, {6, 1}}), 1400, 0, 4},
             {Status({{5, 1}, {6, 1}}), 1100, 0, -1},
         })
        EXPECT_EQ(Shop::CpuCureChoice(c.status, c.money, c.treasure18), c.row) << c.money << " " << c.treasure18;

    EXPECT_TRUE(Shop::CureRowCounts(Status({{5, 1}}), 5));
    EXPECT_FALSE(Shop::CureRowCounts(Status({{5, 2}}), 5));
    EXPECT_FALSE(Shop::CureRowCounts(Status({{5, 2}}), 6)) << "All is greyed when only a lasting curse is left";
    EXPECT_TRUE(Shop::CureRowCounts(Status({{3, 1}}), 6));
}

// The plan tries leaving for slot 28, then repenting, then curing, then warping. Repenting needs
// the church to stand on continent story - 1, here 2, with the revival point elsewhere; it wins
// over a waiting cure and trip. A cure of -1 means there is none to buy.
TEST(InnCastleChurchRules, TheChurchsComputerPanelPlan) {
    struct Case {
        Shop::StatusSlots status;
        int churchContinent, story, revival, cure, funds, target, continent, leave;
        int choice;
        bool clears;
    };
    for (const Case& c : std::vector<Case>{
             {Status({{28, 1}}), 2, 3, 0, 1, 1, 4, 2, 3, 3, false},
             // The church of the newest area that is not yet the revival point: repent.
             {Status({}), 2, 3, 0, 1, 1, 4, 2, 3, 0, false},
             {Status({}), 2, 3, 2, 1, 1, 4, 2, 3, 1, false},
             {Status({}), 1, 3, 0, -1, 1, 4, 2, 3, 2, true},
             // A trip to the continent it stands on is no warp.
             {Status({}), 1, 3, 0, -1, 1, 2, 2, 3, 3, false},
             {Status({}), 1, 3, 0, -1, 0, 4, 2, 3, 3, false},
             {Status({}), 1, 3, 0, -1, 1, -1, 2, 3, 3, false},
         }) {
        // Church continent and current continent are separate arguments. The trip target is
        // compared with the current one: target 2 with continent 2 leaves, although the church
        // continent in that row is 1.
        const Shop::CpuPanel panel = Shop::ChurchCpuPanelPlan(c.status, c.churchContinent, c.story, c.revival, c.cure,
                                                              c.funds, c.target, c.continent, c.leave);
        EXPECT_EQ(panel.choice, c.choice) << c.churchContinent << " " << c.revival << " " << c.cure << " " << c.target;
        EXPECT_EQ(panel.clearsTripWish, c.clears);
    }
    // 512, 768 and 1024 are the category codes for weapon, armour and shield. Id 26 is cursed as a
    // shield but not under 1280, so the id alone does not decide.
    EXPECT_TRUE(Shop::IsCursedPiece(512, 57));
    EXPECT_FALSE(Shop::IsCursedPiece(512, 56));
    EXPECT_TRUE(Shop::IsCursedPiece(768, 28));
    EXPECT_FALSE(Shop::IsCursedPiece(768, 31));
    EXPECT_TRUE(Shop::IsCursedPiece(1024, 26));
    EXPECT_FALSE(Shop::IsCursedPiece(1280, 26));
}

// The first argument is the number of open continents and the second the one to leave out, so 5
// and 2 list 0 to 4 without 2.
TEST(InnCastleChurchRules, TheWarpListsTheOtherOpenContinentsAndLandsOnTheirChurch) {
    EXPECT_EQ(Shop::WarpContinents(5, 2), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(Shop::WarpContinents(2, 0), (std::vector<int>{1}));
    EXPECT_EQ(Shop::WarpContinents(9, 8).size(), 8u);
    const std::vector<int> list = Shop::WarpContinents(5, 2);
    // The row is a position in the list, not a continent number: leaving out 2 moves continent 3
    // up to row 2.
    EXPECT_EQ(Shop::WarpRowOf(list, 3), 2);
    EXPECT_EQ(Shop::WarpRowOf(list, 0), 0);
    // An unlisted continent gives row 0, the same answer as the first listed one, so the result
    // cannot tell a caller that the lookup missed.
    for (const int unlisted : {2, -1, 7}) EXPECT_EQ(Shop::WarpRowOf(list, unlisted), 0) << unlisted;

    // The fee is 200 times the first argument. As with the cures, a treasure count of 3 halves it
    // only once: 1400 becomes 700.
    EXPECT_EQ(Shop::WarpFee(1, 0), 200);
    EXPECT_EQ(Shop::WarpFee(1, 1), 100);
    EXPECT_EQ(Shop::WarpFee(7, 0), 1400);
    EXPECT_EQ(Shop::WarpFee(7, 3), 700);

    struct Landing {
        int continent, x, y;
    };
    for (const Landing& c : std::vector<Landing>{{0, 66, 60}, {1, 32, 46}, {2, 55, 84}, {5, 12, 41}, {8, 54, 110}}) {
        const Shop::ChurchSquare square = Shop::WarpDestination(c.continent);
        EXPECT_EQ(square.x, c.x) << c.continent;
        EXPECT_EQ(square.y, c.y) << c.continent;
        EXPECT_EQ(square.continent, c.continent);
    }
    // The map number changes between continents 4 and 5, so a warp across that border also changes
    // the map.
    EXPECT_EQ(Shop::WarpMapNumber(4), 0);
    EXPECT_EQ(Shop::WarpMapNumber(5), 1);
    EXPECT_EQ(Shop::TempleLeaveIndex(1), 2);
    EXPECT_EQ(Shop::TempleLeaveIndex(2), 3);
}

} // namespace TempleRulesTestLocal
