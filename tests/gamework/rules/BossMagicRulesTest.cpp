// The villain's choice of a victim: the rank weights by the number of players, the walk of one roll
// over them, the 10 + 10 tries with the map test by anyMap, and who is never hit.
#include "game/rules/RulesFixture.h"
#include "gamework/rules/BossMagicRules.h"
#include "support/RandomDraws.h"

#include <vector>

namespace BossMagicRulesTestLocal {

using namespace GameWork;

constexpr int kMap = 0, kOtherMap = 3;

class BossFieldMagic : public RulesTest::GameFixture {
protected:
    BossFieldMagic() { Players(4); }
    // A game of n players (1-4), ranked in player order, all on the map.
    void Players(int n) {
        state->players.resize(std::size_t(n));
        for (int i = 0; i < n; ++i) {
            Player(i).rank = unsigned(i + 1);
            Player(i).p.map = kMap;
        }
    }
    // Sets the generator to a state whose first draw is `first` modulo `step` and whose next draw,
    // reduced by `modulus`, is `second`.
    void FirstTwoDrawsAre(std::uint32_t first, std::uint32_t step, std::uint32_t modulus, std::uint32_t second) {
        for (std::int32_t counter = 8; counter < 200; ++counter)
            for (std::int32_t s = 1; s < 200000; ++s) {
                const auto d = TestSupport::DrawsFrom({s, counter}, 2);
                if (d[0] % step != first || d[1] % modulus != second) continue;
                CRandom::GetInstance()->SetState({s, counter});
                m_from = counter;
                return;
            }
        FAIL() << "no state found";
    }
    // Draws since FirstTwoDrawsAre.
    int DrawsMade() const { return TestSupport::Random().counter - m_from; }

    int m_from = 0;
};

TEST_F(BossFieldMagic, EachPlayerCountHasARowThatSumsToAHundred) {
    using BossMagicRules::RankWeights;
    EXPECT_EQ(std::vector<int>(RankWeights(1).begin(), RankWeights(1).end()), (std::vector<int>{100}));
    EXPECT_EQ(std::vector<int>(RankWeights(2).begin(), RankWeights(2).end()), (std::vector<int>{60, 40}));
    EXPECT_EQ(std::vector<int>(RankWeights(3).begin(), RankWeights(3).end()), (std::vector<int>{60, 30, 10}));
    EXPECT_EQ(std::vector<int>(RankWeights(4).begin(), RankWeights(4).end()), (std::vector<int>{55, 28, 14, 3}));
}

// The roll is walked over the weights: with four players 0-54 want the leader, 55-82 the second,
// 83-96 the third, 97-99 the last. The player draw that finds the wanted rank ends the choice at
// the second draw. Players hold ranks in reverse order, so that the rank is what decides.
TEST_F(BossFieldMagic, TheRollWalksTheWeightsToTheWantedRank) {
    for (int i = 0; i < 4; ++i)
        Player(i).rank = unsigned(4 - i);
    struct Case {
        std::uint32_t roll;
        int victim;
    };
    for (const Case& c : {Case{0, 0}, Case{54, 0}, Case{55, 1}, Case{82, 1}, Case{83, 2}, Case{96, 2}, Case{97, 3}, Case{99, 3}}) {
        SCOPED_TRACE(c.roll);
        const int wantedPlayer = 3 - (c.victim);
        FirstTwoDrawsAre(c.roll, 100, 4, std::uint32_t(wantedPlayer));
        EXPECT_EQ(BossMagicRules::ChooseBossTarget(0, kMap), wantedPlayer);
        EXPECT_EQ(DrawsMade(), 2);
    }
}

TEST_F(BossFieldMagic, ThreePlayersWantSixtyThirtyTen) {
    Players(3);
    for (const auto& [roll, victim] : std::vector<std::pair<std::uint32_t, int>>{{59, 0}, {60, 1}, {89, 1}, {90, 2}, {99, 2}}) {
        SCOPED_TRACE(roll);
        FirstTwoDrawsAre(roll, 100, 3, std::uint32_t(victim));
        EXPECT_EQ(BossMagicRules::ChooseBossTarget(0, kMap), victim);
        EXPECT_EQ(DrawsMade(), 2);
    }
}

// Two players: the leader on 0-59, the other on 60-99; one player is always wanted.
TEST_F(BossFieldMagic, TwoPlayersWantSixtyForty) {
    Players(2);
    for (const auto& [roll, victim] : std::vector<std::pair<std::uint32_t, int>>{{0, 0}, {59, 0}, {60, 1}, {99, 1}}) {
        SCOPED_TRACE(roll);
        FirstTwoDrawsAre(roll, 100, 2, std::uint32_t(victim));
        EXPECT_EQ(BossMagicRules::ChooseBossTarget(0, kMap), victim);
        EXPECT_EQ(DrawsMade(), 2);
    }
}

TEST_F(BossFieldMagic, OnePlayerIsWantedWhateverTheRoll) {
    Players(1);
    for (const std::uint32_t roll : {0u, 99u}) {
        NextRandIs(roll);
        EXPECT_EQ(BossMagicRules::ChooseBossTarget(0, kMap), 0);
        EXPECT_EQ(Draws(), 2);
    }
}

// Who is never hit: with the one player dead, surrendered, vanished, away on the UFO or the devil,
// every one of the 10 x (1 + 10) + 10 draws is made and nobody is chosen.
TEST_F(BossFieldMagic, NobodyWhoCannotBeHitIsChosenAfterAllHundredAndTwentyDraws) {
    Players(1);
    struct Case {
        const char* what;
        void (*set)(PlayerParam&);
    };
    const Case cases[] = {
        {"dead", [](PlayerParam& p) { p.p.status[0] = 1; }},
        {"surrendered", [](PlayerParam& p) { p.p.status[23] = 1; }},
        {"vanished", [](PlayerParam& p) { p.p.status[27] = 2; }},
        {"on the UFO", [](PlayerParam& p) { p.ufo = 1; }},
        {"the devil", [](PlayerParam& p) { p.p.type = 8; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlayerParam saved = Player(0);
        c.set(Player(0));
        NextRandIs(0);
        EXPECT_EQ(BossMagicRules::ChooseBossTarget(1, kMap), -1);
        EXPECT_EQ(Draws(), 120);
        Player(0) = saved;
    }
    // A negative entry counts as clear.
    Player(0).p.status[0] = -1;
    NextRandIs(0);
    EXPECT_EQ(BossMagicRules::ChooseBossTarget(1, kMap), 0);
}

// The first 100 tries ask for the map only when anyMap is 0; the last 10 always do and ignore the
// rank.
TEST_F(BossFieldMagic, TheMapCountsByAnyMapAndAlwaysInTheLastTries) {
    Players(1);
    struct Case {
        const char* what;
        int map;
        unsigned rank;
        int anyMap;
        int victim, draws;
    };
    const Case cases[] = {
        {"another map, any map", kOtherMap, 1, 1, 0, 2},
        {"another map, this map only", kOtherMap, 1, 0, -1, 120},
        {"no rank, on the map: the last tries", kMap, 0, 0, 0, 111},
        {"no rank, another map, any map: the last tries still ask for the map", kOtherMap, 0, 1, -1, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player(0).p.map = c.map;
        Player(0).rank = c.rank;
        NextRandIs(5);
        EXPECT_EQ(BossMagicRules::ChooseBossTarget(c.anyMap, kMap), c.victim);
        EXPECT_EQ(Draws(), c.draws);
    }
}

// A wanted rank nobody hittable holds starts the next round with a new roll: the leader is dead, so
// a round that wants it spends its ten player draws, and the next roll decides.
TEST_F(BossFieldMagic, AWantedRankNobodyCanBeHitCostsTheRoundsTenDraws) {
    Players(2);
    Player(0).p.status[0] = 1;
    for (std::uint32_t k = 0;; ++k) {
        ASSERT_LT(k, 100000u);
        NextRandIs(100 * k); // the leader is wanted first
        const auto d = TestSupport::DrawsFrom(TestSupport::Random(), 13);
        if (d[11] % 100 < 60 || d[12] % 2 != 1) continue;
        EXPECT_EQ(BossMagicRules::ChooseBossTarget(0, kMap), 1);
        EXPECT_EQ(Draws(), 13);
        break;
    }
}

} // namespace BossMagicRulesTestLocal
