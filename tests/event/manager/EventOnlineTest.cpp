// Event runs online: the board game's machine and a loopback peer of the net tests in one process.
// The landing choice travels in message kind 17 with the chooser's generator state; the weekly
// choice is made on every machine after a barrier; a lost connection ends a receiver's wait.
#include "event/EventFixture.h"
#include "game/BoardOnlineFixture.h"

#include "event/manager/EventManager.h"
#include "foundation/records/WorldRecord.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "net/SyncGamepad.h"

#include <array>
#include <cstring>
#include <optional>

namespace EventOnlineTestLocal {

using BoardTest::OnlineBoard;
using Event::EventManager;

class EventOnline : public EventFixture {
protected:
    void SetUp() override { Event::Work = Event::EventWork{}; }
};

CRandom::State GameRandom() {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    return state;
}

CRandom::State PeerRandom(const NetTest::OnlinePeer& peer) {
    CRandom::State state{};
    std::memcpy(&state, peer.game.random.data(), sizeof state);
    return state;
}

// The peer's side of a run: the barriers the game passes, and for a landing choice made by the
// game the message it waits for first (adopting the sent generator state, as a game would).
struct PeerSide {
    explicit PeerSide(NetTest::OnlinePeer& peer) : peer(peer) {}
    // Then the barrier after the choice, and the one after the event joins when one was chosen.
    void Receive() {
        peer.Run([this, step = 0, barriers = 0]() mutable {
            for (;;) {
                if (step == 0) {
                    auto [sender, data] = peer.qx->TakeReceivedAs<EventManager::SendData>(EventManager::kSendDataKind);
                    if (!data) return true;
                    received = *data;
                    const CRandom::State state{data->randomState, data->randomCounter};
                    std::memcpy(peer.game.random.data(), &state, sizeof state);
                    barriers = data->eventNo >= 0 ? 2 : 1;
                    step = 1;
                }
                if (step > barriers) return false;
                ++step;
                if (net::SyncWait(peer.script, *peer.qx)) return true;
            }
        });
    }
    void Barriers(int count) {
        peer.Run([this, count, step = 0]() mutable {
            while (step < count) {
                ++step;
                if (net::SyncWait(peer.script, *peer.qx)) return true;
            }
            return false;
        });
    }
    NetTest::OnlinePeer& peer;
    std::optional<EventManager::SendData> received;
};

TEST_F(EventOnline, LandingChoiceOfThisMachineReachesThePeerWithItsGeneratorState) {
    OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    TestSupport::BoardRecord record = online.Record();
    record.CurrentPlayer(0).Calendar(3, 2);
    UseRecord(record);
    GameWork::PlayerParam& acting = GameWork::GetPlayerParam(0);
    // A pending story state with no earlier rule firing: the chooser draws for it.
    acting.kiton = 1;
    acting.clctTrs = -1;
    acting.grudge = 0;
    acting.max_grudge = 100;
    PeerSide side(online.peer);
    side.Receive();
    online.Pump();
    const Outcome out = Run(12);
    ASSERT_TRUE(side.received.has_value());
    online.Settle();
    EXPECT_TRUE(online.peer.script->Empty());
    EXPECT_EQ(side.received->eventNo == -1, out.lastFollowUp == 0);
    EXPECT_GE(out.draws, 1);
    EXPECT_EQ(side.received->kiton, acting.kiton);
    EXPECT_EQ(side.received->clctTrs, acting.clctTrs);
    const CRandom::State game = GameRandom();
    const CRandom::State peer = PeerRandom(online.peer);
    EXPECT_EQ(game.state, peer.state);
    EXPECT_EQ(game.counter, peer.counter);
}

TEST_F(EventOnline, LandingChoiceOfThePeerIsAdoptedBeforeTheBarrier) {
    OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    TestSupport::BoardRecord record = online.Record();
    record.CurrentPlayer(1);
    UseRecord(record);
    EventManager::SendData sent;
    sent.eventNo = -1;
    sent.kiton = 2;
    sent.clctTrs = 7;
    sent.randomState = 0x1234567;
    sent.randomCounter = 4242;
    online.peer.Run([&online, sent, step = 0]() mutable {
        if (step++ == 0) {
            online.peer.qx->PostData(EventManager::kSendDataKind, &sent, sizeof sent, [](net::RoomResult) {});
            return true;
        }
        return step == 2 && net::SyncWait(online.peer.script, *online.peer.qx);
    });
    online.Pump();
    const Outcome out = Run(12);
    online.Settle();
    EXPECT_EQ(out.lastFollowUp, 0);
    EXPECT_EQ(GameWork::GetPlayerParam(1).kiton, 2);
    EXPECT_EQ(GameWork::GetPlayerParam(1).clctTrs, 7);
    // The game owns the room: at the barrier the peer takes the state the game adopted.
    const CRandom::State game = GameRandom();
    EXPECT_EQ(game.state, 0x1234567);
    EXPECT_EQ(game.counter, 4242);
    EXPECT_EQ(PeerRandom(online.peer).state, game.state);
    EXPECT_EQ(PeerRandom(online.peer).counter, game.counter);
}

TEST_F(EventOnline, WeeklyChoiceIsMadeAfterTheBarrierFromTheSharedState) {
    OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    TestSupport::BoardRecord record = online.Record();
    record.Calendar(5, 0);
    UseRecord(record);
    // What a machine of this game chooses from the room owner's state, which the barrier hands to
    // every machine: the peer stands for such a machine with this choice and its final state.
    const GameWork::TURN turnBefore = GameWork::World().turn;
    const CRandom::State shared = GameRandom();
    const int choice = EventManager::ChooseWeeklyEvent(true);
    const CRandom::State chosen = GameRandom();
    CRandom::GetInstance()->SetState(shared);
    GameWork::World().turn = turnBefore;

    PeerSide side(online.peer);
    side.Barriers(choice >= 0 ? 2 : 1);
    online.Pump();
    const Outcome out = Run(34);
    online.Settle();
    EXPECT_TRUE(online.peer.script->Empty());
    EXPECT_EQ(out.lastFollowUp == 0, choice == -1);
    const CRandom::State game = GameRandom();
    EXPECT_EQ(game.state, chosen.state);
    EXPECT_EQ(game.counter, chosen.counter);
    // The peer holds the state of the last barrier: the shared one, or the chosen one when a
    // second barrier followed for the event.
    const CRandom::State peer = PeerRandom(online.peer);
    const CRandom::State expected = choice >= 0 ? chosen : shared;
    EXPECT_EQ(peer.state, expected.state);
    EXPECT_EQ(peer.counter, expected.counter);
}

TEST_F(EventOnline, LostConnectionEndsTheReceiversWait) {
    OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    TestSupport::BoardRecord record = online.Record();
    record.CurrentPlayer(1);
    UseRecord(record);
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::int32_t, int)>::Scope quiet(
        Game::Makers::messageWaitById,
        [](std::int32_t, int) { return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>(); });
    BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
    online.Pump();
    bool ended = false;
    auto scene = TestSupport::BoardScene::Steps({
        [](TestSupport::BoardScene& s) { s.RunEvent(12); },
        [&ended](TestSupport::BoardScene&) { ended = true; },
    });
    ASSERT_NE(Enter(scene), nullptr);
    // The peer never sends: the game waits for the choice until its link breaks.
    for (int i = 0; i < 10; ++i)
        GameHarness::Frame();
    EXPECT_FALSE(ended);
    online.hub.Sever(static_cast<net::STEAM::Matching&>(net::STEAM::Matching::GetInstance()).GetService());
    TestSupport::FrameWatchdog().RunUntil(
        [&] { return ended || BoardTest::InMode(typeid(BoardTest::ProbeMode)); }, 300,
        "the end of the wait for the choice");
    EXPECT_TRUE(ended || BoardTest::InMode(typeid(BoardTest::ProbeMode)));
    EXPECT_EQ(Event::Work.lastFollowUp, 0);
    // Once back at the title, the next online game's questions are shared again.
    TestSupport::FrameWatchdog().RunUntil([] { return BoardTest::InMode(typeid(BoardTest::ProbeMode)); }, 600,
                                          "the return to the title");
    EXPECT_TRUE(net::SyncGamepadInstance().IsSyncButtonEnabled());
}

} // namespace EventOnlineTestLocal
