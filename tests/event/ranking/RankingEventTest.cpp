#include "event/EventFixture.h"
#include "event/ranking/Event_Rank.h"
#include "event/ranking/RankingWork.h"

#include "foundation/records/WorldRecord.h"

#include <gtest/gtest.h>

namespace {

// The ranking event as factory entry 0, run from the board of the fixture's computer-only game.
class RankingEventTest : public EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        entries.push_back(
            std::make_unique<EntryScope>(Event::EventFactoryTable[0], &Event::Event_Rank::Create));
    }
};

TEST_F(RankingEventTest, ComputerOnlyWeekEndRecordsTheWeekAndPassesItsPagesAlone) {
    const Outcome outcome = Run(
        0,
        [] {
            GameWork::World().turn.week = 3;
            GameWork::World().turn.story = 1;
            GameWork::World().graph[0][1] = 50;
            GameWork::World().graph[1][1] = 10;
            GameWork::PlayerVector()[0].m_param.total = 20;
            GameWork::PlayerVector()[1].m_param.total = 40;
        },
        1200);
    EXPECT_EQ(outcome.draws, 0);
    EXPECT_EQ(GameWork::World().graph[0][2], 20);
    EXPECT_EQ(GameWork::World().graph[1][2], 40);
    EXPECT_EQ(GameWork::World().graph[0][1], 50) << "the second ranking keeps the history";
    EXPECT_EQ(Event::RankWork.orders.current[0], 1);
    EXPECT_TRUE(Event::RankWork.orders.Moved(0));
    EXPECT_FALSE(Event::RankWork.finalRanking);
}

} // namespace
