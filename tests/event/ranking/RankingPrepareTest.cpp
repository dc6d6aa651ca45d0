/*
 * Runs Event_Rank::Prepare on a hand-filled game state and checks what it leaves behind in two
 * places: the shared Event::RankWork, and the state itself, where the graph and each player's
 * classNo are written. The fixture supplies a neutral game through Players(), and a test then sets
 * totals and calendar before its one call to Prepare.
 */
#include "event/ranking/Event_Rank.h"
#include "event/ranking/RankingWork.h"

#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
#include "foundation/records/WorldRecord.h"

#include <gtest/gtest.h>

#include <memory>

namespace RankingPrepareTestLocal {

// A game of `count` players in the current state, every village unowned.
class RankingPrepareTest : public ::testing::Test {
protected:
    void Players(int count) {
        state->players.resize(count);
        // Owner 4 matches no player index, so no village counts towards a title until a test hands
        // one out.
        for (auto& v : state->world.villages)
            v.owner = 4;
        for (int p = 0; p < count; ++p) {
            state->players[p].m_param.p.lv = 1;
            state->players[p].m_param.p.type = p;
        }
    }
    GameWork::PlayerParam& Param(int p) { return state->players[p].m_param; }

    std::unique_ptr<GameWork::GameState> state = std::make_unique<GameWork::GameState>();

private:
    // Must stay declared after state: members are built in order, so *state exists when the scope
    // takes it, and the scope is destroyed first.
    GameWork::GameStateScope m_scope{*state};
};

TEST_F(RankingPrepareTest, FirstWeekEndClearsTheHistoryAndRecordsTheWeek) {
    Players(3);
    state->world.graph[0][3] = 77; // left over from an earlier game
    state->world.turn.week = 2;
    Param(0).total = 100;
    Param(1).total = 300;
    Param(2).total = -2000000000;
    Param(1).p.lv = 4;
    state->world.villages[9].owner = 0;

    Event::Event_Rank::Prepare();

    const Event::RankingWork& work = Event::RankWork;
    EXPECT_FALSE(work.finalRanking);
    EXPECT_EQ(work.count, 1);
    EXPECT_EQ(state->world.graph[0][3], 0);
    EXPECT_EQ(state->world.graph[0][1], 100);
    EXPECT_EQ(state->world.graph[2][1], -999999999);
    EXPECT_EQ(work.orders.current, (std::array<int, 4>{1, 0, 2, 3}));
    // With count 1 the previous order is plain player order, so player 0 drops from first to
    // second while player 2 stays third.
    EXPECT_TRUE(work.orders.Moved(0));
    EXPECT_FALSE(work.orders.Moved(2));
    EXPECT_EQ(work.placeColour[0].r, 231);
    EXPECT_EQ(work.placeColour[0].g, 95) << "first place takes the colour of player 1's character";
    EXPECT_EQ(work.scale.minimum, -999999999);
    EXPECT_EQ(Param(0).classNo, 1);
    EXPECT_EQ(Param(1).classNo, 32);
    EXPECT_EQ(Param(2).classNo, 0);
}

TEST_F(RankingPrepareTest, FinalRankingLateInAGameShiftsAndComparesWithLastWeek) {
    Players(2);
    state->world.turn.week = 30;
    state->world.turn.story = -1;
    for (int i = 0; i < 25; ++i) {
        state->world.graph[0][i] = 10 * i;
        state->world.graph[1][i] = 1000;
    }
    Param(0).total = 500;
    Param(1).total = 400;

    Event::Event_Rank::Prepare();

    const Event::RankingWork& work = Event::RankWork;
    EXPECT_TRUE(work.finalRanking);
    EXPECT_EQ(work.completedWeeks, 29);
    EXPECT_EQ(work.count, 24);
    EXPECT_EQ(state->world.graph[0][0], 10);
    EXPECT_EQ(state->world.graph[0][23], 240) << "last week's point after the shift";
    EXPECT_EQ(state->world.graph[0][24], 500);
    // Read from column 23 after the shift: 240 against 1000 put player 1 ahead, and this week's
    // 500 against 400 reverses it.
    EXPECT_EQ(work.orders.previous, (std::array<int, 4>{1, 0, 2, 3}));
    EXPECT_EQ(work.orders.current, (std::array<int, 4>{0, 1, 2, 3}));
    EXPECT_TRUE(work.orders.AnyMoved(2));
    EXPECT_EQ(work.scale.minimum, 10);
    EXPECT_EQ(work.scale.maximum, 1000);
}

} // namespace RankingPrepareTestLocal
