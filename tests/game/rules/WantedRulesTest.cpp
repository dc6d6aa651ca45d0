// The wanted poster's rules: the bounty with its clamp, the wanted counter, and the record of a
// player put on a poster.
#include "foundation/records/PlayerParam.h"
#include "game/rules/WantedRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace WantedRulesTestLocal {

TEST(WantedRules, TheBountyIsCountedWideAndClampedFromBothSides) {
    struct Case {
        std::int64_t base;
        int factor;
        int bounty;
    };
    // The cap is met from both sides: 499999999 x 2 stays one below it, 500000000 x 2 is one above
    // and is cut to 999999999. 715827883 x 3 is 2147483649, two more than an int holds; wrapped to
    // a negative number it would come out as 0 instead of the cap.
    for (const Case& c : std::vector<Case>{{0, 2, 0},
                                           {12345, 2, 24690},
                                           {499999999, 2, 999999998},
                                           {500000000, 2, 999999999},
                                           {600000000, 2, 999999999},
                                           {999999999, 3, 999999999},
                                           {-1000, 2, 0},
                                           {-999999999, 2, 0},
                                           // A village raid's bounty: three times the revenue.
                                           {0, 3, 0},
                                           {12345, 3, 37035},
                                           {715827883, 3, 999999999}, // three times this no longer fits an int
                                           {2147483647, 3, 999999999},
                                           {-10, 3, 0}})
        EXPECT_EQ(Game::WantedBounty(c.base, c.factor), c.bounty) << c.base << " x " << c.factor;
}

TEST(WantedRules, TheCounterIsFiveToSevenAndThePosterKeepsTheRecordBounty) {
    // The counter is 5 plus the remainder of the argument by 3: 4 leaves 1 and gives 6, 8 leaves 2
    // and gives 7. The largest value below leaves 1.
    EXPECT_EQ(Game::WantedStatus(0), 5);
    EXPECT_EQ(Game::WantedStatus(4), 6);
    EXPECT_EQ(Game::WantedStatus(8), 7);
    EXPECT_EQ(Game::WantedStatus(2147483647u), 5 + int(2147483647u % 3));

    GameWork::PlayerParam wanted;
    // The old bounty lies between the new one and the record. The first posting must therefore
    // lower prize to 400 and leave max_prize alone; the second, 5000, lifts the record. Each
    // posting adds one to crime.
    wanted.prize = 900;
    wanted.max_prize = 1000;
    wanted.crime = 2;
    Game::PostWanted(wanted, 400, 6);
    EXPECT_EQ(wanted.prize, 400) << "the bounty replaces an earlier one";
    EXPECT_EQ(wanted.max_prize, 1000);
    EXPECT_EQ(wanted.p.status[Game::kWantedStatusSlot], 6);
    EXPECT_EQ(wanted.crime, 3);
    Game::PostWanted(wanted, 5000, 7);
    EXPECT_EQ(wanted.max_prize, 5000);
    EXPECT_EQ(wanted.crime, 4);
}

} // namespace WantedRulesTestLocal
