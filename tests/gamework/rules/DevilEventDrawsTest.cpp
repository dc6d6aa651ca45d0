// The draws of the devil's spell and closure events, worked out by hand: one draw each, the
// ailment from the table of thirteen in its order, the spell of Rough Up, the turns of a closing,
// and the status a blocked Sleepy Time or Sozzle leaves.
#include "gamework/rules/DevilEventDraws.h"
#include "game/rules/RulesFixture.h"

#include <vector>

namespace DevilEventDrawsTestLocal {

using namespace GameWork::DevilEventDraws;

class DevilEventDraws : public RulesTest::GameFixture {};

TEST_F(DevilEventDraws, EachDrawTakesOneNumberFromTheGenerator) {
    struct Case {
        std::uint32_t next;
        int status, spell, turns;
    };
    const std::vector<Case> cases{
        {0, 8, 0, 13},   {1, 24, 1, 14},  {2, 1, 2, 15},   {3, 2, 0, 16},  {4, 3, 1, 17},
        {5, 6, 2, 18},   {6, 7, 0, 13},   {7, 5, 1, 14},   {8, 11, 2, 15}, {9, 12, 0, 16},
        {10, 19, 1, 17}, {11, 13, 2, 18}, {12, 28, 0, 13}, {13, 8, 1, 14}, {38, 28, 2, 15},
    };
    for (const Case& c : cases) {
        NextRandIs(c.next);
        EXPECT_EQ(DrawDebilitateStatus(), c.status) << c.next;
        EXPECT_EQ(Draws(), 1);
        NextRandIs(c.next);
        EXPECT_EQ(DrawRoughUpSpell(), c.spell) << c.next;
        EXPECT_EQ(Draws(), 1);
        NextRandIs(c.next);
        EXPECT_EQ(DrawClosedTurns(), c.turns) << c.next;
        EXPECT_EQ(Draws(), 1);
    }
}

TEST_F(DevilEventDraws, OnlyABlockedSleepOrSozzleBecomesNoStatus) {
    struct Case {
        int status;
        bool sleepBlocked, drunkBlocked;
        int set;
    };
    const std::vector<Case> cases{
        {1, true, false, 32},  {1, false, true, 1}, {28, false, true, 32},
        {28, true, false, 28}, {8, true, true, 8},  {11, true, true, 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusAfterSpell(c.status, c.sleepBlocked, c.drunkBlocked), c.set) << c.status;
}

} // namespace DevilEventDrawsTestLocal
