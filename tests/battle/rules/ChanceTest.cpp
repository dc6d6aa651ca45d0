// The chance test and the weighted pick: their results at the byte boundaries, and exactly one draw
// per call in every case.
#include "battle/rules/state/BtChance.h"
#include "battle/rules/status/StatusRules.h"
#include "game/rules/RulesFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace ChanceTestLocal {

class Chance : public RulesTest::GameFixture {};

TEST_F(Chance, BtChanceComparesTheLowByteWithTheScaledPercentAndAlwaysDrawsOnce) {
    struct Case {
        int percent;
        std::uint32_t value;
        bool expected;
    };
    const Case cases[] = {
        {0, 0x000, false},  // 0 never succeeds, even on byte 0
        {-5, 0x000, false}, // nor does a negative percent
        {1, 0x002, true},   // 1 % is bytes 0..2
        {1, 0x003, false},  //
        {1, 0x7102, true},  // only the low byte counts
        {50, 0x07F, true},  // 50 x 255 / 100 = 127
        {50, 0x080, false}, //
        {99, 0x0FC, true},  // 99 x 255 / 100 = 252
        {99, 0x0FD, false}, //
        {100, 0x0FF, true}, // 100 and above: every byte
        {150, 0x3FF, true}, //
    };
    for (const Case& c : cases) {
        NextRandIs(c.value);
        EXPECT_EQ(Battle::BtChance(c.percent), c.expected) << c.percent << " " << c.value;
        EXPECT_EQ(Draws(), 1) << c.percent;
    }
}

TEST_F(Chance, PickRandomRepeatsTheListOverFiveHundredAndTwelveEntries) {
    const std::array<int, 3> list{1, 2, 3};
    std::map<int, int> picked;
    for (std::uint32_t v = 0; v < 512; ++v) {
        NextRandIs(v);
        ++picked[Battle::PickRandom(list.data(), 3)];
        ASSERT_EQ(Draws(), 1);
    }
    EXPECT_EQ(picked, (std::map<int, int>{{1, 171}, {2, 171}, {3, 170}}));
    // The value is masked with 511: 512 + 4 is entry 4, the second of the list.
    NextRandIs(512 + 4);
    EXPECT_EQ(Battle::PickRandom(list.data(), 3), 2);
}

TEST_F(Chance, PickRandomOverOneEntryStillDrawsAndAnEmptyListGivesZero) {
    const int single = 42;
    NextRandIs(300);
    EXPECT_EQ(Battle::PickRandom(&single, 1), 42);
    EXPECT_EQ(Draws(), 1);
    NextRandIs(300);
    EXPECT_EQ(Battle::PickRandom(&single, 0), 0);
    EXPECT_EQ(Draws(), 1);
}

TEST_F(Chance, PickInRangeGivesTheValuesOneAboveTheRange) {
    for (std::uint32_t v = 0; v < 3; ++v) {
        NextRandIs(v);
        EXPECT_EQ(Battle::PickInRange(3, 5), 4 + static_cast<int>(v));
        EXPECT_EQ(Draws(), 1);
    }
    NextRandIs(3); // the list of three repeats: entry 3 is the first again
    EXPECT_EQ(Battle::PickInRange(3, 5), 4);
}

} // namespace ChanceTestLocal
