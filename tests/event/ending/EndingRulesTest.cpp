// The ceremony's rules on fixture records, worked out by hand: the village money, the ranking with
// its ties, the award scores and bonus, the crowning score in 64 bits and the choice of lines.
#include "event/ending/EndingRules.h"

#include "foundation/records/WorldRecord.h"
#include "support/BoardRecord.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace EndingRulesTestLocal {

using namespace Event::EndingRules;

TEST(EndingRules, RankOrderTakesTheLargestAndGivesTiesToTheHigherIndex) {
    struct Case {
        Scores scores;
        int count;
        Order order;
    };
    const Case cases[] = {
        {{5, 9, 1, 7}, 4, {1, 3, 0, 2}},
        // Ties, also on later places: the higher index first.
        {{3, 3, 0, 3}, 4, {3, 1, 0, 2}},
        {{0, 0, 0, 0}, 4, {3, 2, 1, 0}},
        // Only the game's players are ranked; the rest stay -1.
        {{2, 2, 2, 99}, 3, {2, 1, 0, -1}},
        {{0, 0, 0, 0}, 1, {0, -1, -1, -1}},
        // Beyond the int range, and below zero.
        {{std::int64_t{INT_MAX} + 5, INT_MAX, -1, 0}, 4, {0, 1, 3, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RankOrder(c.scores, c.count), c.order)
            << c.scores[0] << " " << c.scores[1] << " " << c.scores[2] << " " << c.scores[3] << " of "
            << c.count;
    }
}

TEST(EndingRules, BonusScalesWithScoreAndWeek) {
    EXPECT_EQ(AwardBonus(3, 20), 300000);
    EXPECT_EQ(AwardBonus(0, 20), 0);
    EXPECT_EQ(AwardBonus(1, 1), 5000);
    // No int overflow: 1000 kills in week 500.
    EXPECT_EQ(AwardBonus(1000, 500), std::int64_t{2500000000});
    EXPECT_TRUE(NobodyScored({0, 0, 0, 0}));
    EXPECT_FALSE(NobodyScored({0, 0, 0, 1}));
}

TEST(EndingRules, LinesBOnlyForMapSize2WithoutTheEndFlag) {
    for (int mapSize = 0; mapSize <= 3; ++mapSize) {
        EXPECT_EQ(UsesLinesB(mapSize, false), mapSize == 2) << mapSize;
        EXPECT_FALSE(UsesLinesB(mapSize, true)) << mapSize;
    }
    EXPECT_EQ(Lines(false).villageMoney, 1702);
    EXPECT_EQ(Lines(true).villageMoney, 1666);
    EXPECT_EQ(Lines(false).awards[2].nobody, 1697);
    EXPECT_EQ(Lines(true).awards[2].nobody, 1681);
}

class EndingRecordRules : public ::testing::Test {
protected:
    // Three computer players.
    TestSupport::BoardRecord::Scope scope{TestSupport::BoardRecord().Computer().Computer().Computer()};
    GameWork::WorldRecord& world = GameWork::World();
    void Own(int village, unsigned owner, int total) {
        world.villages[village].owner = owner;
        world.villages[village].total = total;
    }
    void SetUp() override {
        for (GameWork::VILLAGE& village : world.villages) {
            village.owner = 4;
            village.total = 1000;
        }
    }
};

TEST_F(EndingRecordRules, VillageMoneyAndCountsGoToTheOwnersOnly) {
    Own(0, 0, 100);
    Own(1, 0, 250);
    Own(2, 2, 40);
    // A devil's monster holds this one; nobody collects it.
    Own(3, 5, 7000);
    // Player 3 is not in the game: its money is collected, but it is not counted for an award.
    Own(4, 3, 9);
    // Large totals are summed without overflow.
    Own(10, 1, 999999999);
    Own(11, 1, 999999999);
    const Scores money = CollectVillageMoney(world);
    EXPECT_EQ(money, (Scores{350, 1999999998, 40, 9}));
    EXPECT_EQ(VillageCounts(world, 3), (Scores{2, 2, 1, 0}));
    // Villages are not emptied.
    EXPECT_EQ(world.villages[0].total, 100);
}

TEST_F(EndingRecordRules, DeathsCountMonstersAndTheGamesPlayersOnly) {
    GameWork::PlayerParam& p0 = GameWork::GetPlayerParam(0);
    p0.die_m = {1, 2, 3};
    // Entry 3 belongs to a fourth player, who is not in this game.
    p0.die_p = {1, 0, 2, 50};
    GameWork::GetPlayerParam(1).die_p = {0, 0, 1, 0};
    GameWork::GetPlayerParam(2).mas_m = {7, 7, 4};
    EXPECT_EQ(DeathCounts(3), (Scores{9, 1, 0, 0}));
    EXPECT_EQ(RaruzezCounts(3), (Scores{0, 0, 4, 0}));
}

TEST_F(EndingRecordRules, CrowningAddsSavingsMoneyAndTreasureIn64Bits) {
    GameWork::PlayerParam& rich = GameWork::GetPlayerParam(0);
    rich.savings = 999999999;
    rich.p.money = 999999999;
    rich.treasure = 999999999;
    GameWork::PlayerParam& debtor = GameWork::GetPlayerParam(1);
    debtor.savings = 0;
    debtor.p.money = -5;
    debtor.treasure = 0;
    GameWork::PlayerParam& poor = GameWork::GetPlayerParam(2);
    poor.savings = 0;
    poor.p.money = 0;
    poor.treasure = 0;
    const Scores scores = CrowningScores(3);
    EXPECT_EQ(scores, (Scores{2999999997, -5, 0, 0}));
    // The debtor is last, not first.
    EXPECT_EQ(RankOrder(scores, 3), (Order{0, 2, 1, -1}));
}

} // namespace EndingRulesTestLocal
