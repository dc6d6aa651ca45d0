// The closing event on the room member's machine: the peer, which owns the room, runs the owner's
// side of the event's two message windows (the question's answer and the text ends through the
// decision sync) and meets the barriers; the member takes the owner's one answer, whatever its
// own keyboard presses, so both machines end the game or both play on.
#include "event/EventFixture.h"
#include "game/BoardOnlineFixture.h"

#include "foundation/records/WorldRecord.h"
#include "game/turn/TurnWords.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"

namespace ClosingEventTwoPeersTestLocal {

using BoardTest::OnlineBoard;

class ClosingEventTwoPeers : public EventFixture {
protected:
    void SetUp() override { Event::Work = Event::EventWork{}; }
};

// The owner's machine as the peer: each of the event's two windows is a decision sync it sends
// (its text shown to the end; the question also its answer); then every barrier of the game.
void RunOwnersSide(NetTest::OnlinePeer& peer, bool yes, int& windows) {
    peer.Run([&peer, &windows, yes, step = 0]() mutable {
        net::SyncGamepad& pad = *peer.pad;
        for (;;) {
            switch (step) {
            case 0:
            case 2:
                ++step;
                if (pad.SyncButtonStart(peer.script)) return true;
                continue;
            case 1:
            case 3: {
                net::SyncGamepad::SyncButton* window = pad.GetSyncButton();
                if (!window) return false;
                window->SendTextEnd();
                if (step == 1) window->SendValue(yes);
                ++windows;
                ++step;
                if (pad.SyncButtonStop(peer.script)) return true;
                continue;
            }
            default:
                return net::SyncWait(peer.script, *peer.qx) || true;
            }
        }
    });
}

TEST_F(ClosingEventTwoPeers, TheOwnersAnswerDecidesOnTheMembersMachine) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "the owner answers yes" : "the owner answers no");
        OnlineBoard online(false);
        ASSERT_TRUE(online.Grouped());
        TestSupport::BoardRecord board = online.Record();
        board.CurrentPlayer(0).Calendar(4, 6);
        UseRecord(board);
        Game::EndAtPlannedWeek = yes ? 0 : 1;
        // This machine's keyboard says the opposite at every frame: it must not count.
        const std::uint32_t local = yes ? 0x20u : 0x10u;
        online.Pump([local] {
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = words.repeat = local;
        });
        int windows = 0;
        RunOwnersSide(online.peer, yes, windows);
        Run(50, [] {
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
                GameWork::GetPlayerParam(i).union_p = -1;
        }, 3000);
        EXPECT_EQ(windows, 2) << "the question and the line after it";
        EXPECT_EQ(Game::EndAtPlannedWeek, yes ? 1 : 0);
        EXPECT_EQ(GameWork::World().currentPlayer, 0) << "the input is handed back";
        EXPECT_EQ(net::QXMatchingInstance().GetSequences().decision, online.peer.qx->GetSequences().decision);
        EXPECT_EQ(net::QXMatchingInstance().GetSequences().value, online.peer.qx->GetSequences().value);
        online.peer.script->Clear();
        LeaveBoard();
        record.reset();
    }
}

} // namespace ClosingEventTwoPeersTestLocal
