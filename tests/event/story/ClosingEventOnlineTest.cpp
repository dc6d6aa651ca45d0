// The closing event online: the room owner's player answers the question for every machine, and the
// input is handed back afterwards.
#include "event/EventFixture.h"
#include "game/BoardOnlineFixture.h"

#include "foundation/records/WorldRecord.h"
#include "game/mode/LeaveGame.h"
#include "game/turn/TurnWords.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"

namespace ClosingEventOnlineTestLocal {

using BoardTest::OnlineBoard;

class ClosingEventOnline : public EventFixture {
protected:
    void SetUp() override { Event::Work = Event::EventWork{}; }
};

// The member's player is the current one, but the owner (this machine, on the keyboard) presses
// decide: the answer is yes, and the current player and the operating player are as before.
TEST_F(ClosingEventOnline, TheOwnersPlayerAnswersAndTheInputIsHandedBack) {
    OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    TestSupport::BoardRecord record = online.Record();
    record.CurrentPlayer(1).Calendar(4, 6);
    UseRecord(record);
    Game::EndAtPlannedWeek = 0;
    online.Pump([] {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words.hold = words.trigger = words.repeat = 0x10;
    });
    // The peer passes the barriers the event manager sets.
    online.peer.Run([&online, step = 0]() mutable {
        while (step < 4) {
            ++step;
            if (net::SyncWait(online.peer.script, *online.peer.qx)) return true;
        }
        return false;
    });
    int operatingBefore = -2;
    Run(50, [&operatingBefore] {
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
            GameWork::GetPlayerParam(i).union_p = -1;
        operatingBefore = net::SyncGamepadInstance().operatingPlayer();
        // The member's pad is the one the board listens to, as on the member's turn.
        Game::SelectActingPad();
    }, 3000);
    EXPECT_EQ(Game::EndAtPlannedWeek, 1);
    EXPECT_EQ(GameWork::World().currentPlayer, 1);
    EXPECT_EQ(GameWork::GetPlayerParam(1).com, 0u);
    EXPECT_EQ(net::SyncGamepadInstance().operatingPlayer(), operatingBefore);
}

} // namespace ClosingEventOnlineTestLocal
