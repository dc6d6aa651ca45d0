// The god's reward online: in a game of computers only the players play on without the question.
#include "event/EventFixture.h"
#include "game/BoardOnlineFixture.h"

#include "foundation/records/WorldRecord.h"
#include "net/SyncWait.h"
#include "support/MessageRecorder.h"

namespace GodRewardOnlineTestLocal {

using BoardTest::OnlineBoard;

class GodRewardOnline : public EventFixture {
protected:
    void SetUp() override { Event::Work = Event::EventWork{}; }
};

// Chapter 8 (the goddess and the chapter's treasures, no roulette) in a grouped game whose players
// are all computers: the map size of the next part is set and nothing is asked.
TEST_F(GodRewardOnline, AGameOfComputersOnlySetsTheMapSizeWithoutAsking) {
    OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    TestSupport::BoardRecord record = online.Record();
    record.Calendar(4, 6).Story(8);
    UseRecord(record);
    TestSupport::MessageRecorder messages;
    // The peer passes the barriers the event manager sets.
    online.peer.Run([&online, step = 0]() mutable {
        while (step < 4) {
            ++step;
            if (net::SyncWait(online.peer.script, *online.peer.qx)) return true;
        }
        return false;
    });
    Run(6, [] {
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
            GameWork::GetPlayerParam(i).com = 1;
            GameWork::GetPlayerParam(i).union_p = -1;
        }
        GameWork::World().turn.event = 1;
        GameWork::World().turn.map_size = 0;
        Game::SelectActingPad();
    }, 40000);
    EXPECT_EQ(GameWork::World().turn.map_size, 2);
    for (const Game::ShownMessage& m : messages.messages)
        EXPECT_NE(m.textId, 1780);
    EXPECT_EQ(GameWork::GetPlayerParam(GameWork::World().currentPlayer).trs[46], 0x81u) << "the chapter's first treasure";
}

} // namespace GodRewardOnlineTestLocal
