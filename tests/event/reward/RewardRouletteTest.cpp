// The god's reward roulettes on the running board: the cursor's moves frame by frame with the draws
// that stop it, the giver list, and the online stop shared by two machines (the game and a peer of
// the online harness in one lobby): the acting human's machine sends it, the other adopts it, a
// computer's stop is drawn alike everywhere, and stray presses, foreign messages and a lost
// connection change nothing.
#include "event/reward/OffersFixture.h"
#include "game/BoardOnlineFixture.h"
#include "support/RandomDraws.h"

#include "event/reward/Event_12CoKind.h"
#include "event/reward/Event_12CoWho.h"
#include "event/rules/RewardStopMessage.h"
#include "framework/display/S2DObject.h"
#include "framework/window/VariousWindow.h"
#include "game/mode/GameFlags.h"
#include "game/mode/LeaveGame.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "net/QXMatching.h"
#include "net/SyncWait.h"
#include "random/CRandom.h"

#include <climits>
#include <functional>
#include <vector>

namespace RewardRouletteTestLocal {

using Event::RewardStopMessage;
using OffersTest::ScriptedReward;
using TestSupport::BoardRecord;
using TestSupport::DrawsFrom;
using TestSupport::Random;
using TestSupport::StateWhere;

constexpr std::uint32_t kDecide = 0x10;

// The cursor's moves as the frames see them: the frame of each move and the row it went to, and
// the frame in which the script went on after the roulette.
struct Trace {
    int frame = 0;
    std::vector<int> moveFrames;
    std::vector<int> rows;
    int endFrame = -1;

    void Watch(const ScriptedReward& event, int cursor) {
        ++frame;
        auto sprite = std::dynamic_pointer_cast<QXFramework::S2DObject>(event.GetObject(cursor));
        if (!sprite || endFrame >= 0) return;
        const int row = sprite->GetY() / 16 + 5;
        if (!rows.empty() && rows.back() == row) return;
        moveFrames.push_back(frame);
        rows.push_back(row);
    }
    // Frames from each move to the next.
    std::vector<int> Durations() const {
        std::vector<int> out;
        for (std::size_t i = 1; i < moveFrames.size(); ++i)
            out.push_back(moveFrames[i] - moveFrames[i - 1]);
        return out;
    }
};

// What the moves of a stopped roulette must be: `free` moves of 3 frames while it runs (the one of
// the decision longer by the frames its message took to send), then the k-th of steps - 1 moves
// lasts 10 x k frames; the last move's length and the hold of 48 frames come before the script
// goes on (a move is seen in the frame after it).
void ExpectStop(const Trace& trace, int free, int steps, int sending = 0) {
    const int total = free + steps - 1;
    ASSERT_EQ(int(trace.rows.size()), total);
    std::vector<int> expected;
    for (int i = 0; i + 1 < total; ++i)
        expected.push_back(i < free ? 3 + (i == free - 1 ? sending : 0) : 10 * (i - free + 1));
    EXPECT_EQ(trace.Durations(), expected);
    const int last = steps > 1 ? 10 * (steps - 1) : 3 + sending;
    EXPECT_EQ(trace.endFrame - trace.moveFrames.back(), last + 48 - 1);
    for (int i = 0; i < total; ++i)
        EXPECT_EQ(trace.rows[std::size_t(i)], i % 6) << i;
}

class RewardRoulette : public OffersTest::OffersFixture {
protected:
    // A script that sets the generator and runs the kind roulette (or the giver roulette after
    // kindNo is set), noting where it ended.
    std::shared_ptr<ScriptedReward> KindScript(const CRandom::State& start, Trace& trace, bool giver = false,
                                               int kindNo = 0) {
        return ScriptedReward::Make({
            OffersTest::GodOnScreen(),
            [start, giver, kindNo](ScriptedReward& e, const QXFramework::Behaviour::Ptr& self) {
                // Player 2 is the devil, where there is one.
                if (GameWork::GetPlayerCount() > 2) GameWork::GetPlayerParam(2).flg |= 0x4;
                CRandom::GetInstance()->SetState(start);
                e.kindNo = kindNo;
                if (giver)
                    e.who(self);
                else
                    e.kind(self);
            },
            [&trace](ScriptedReward&, const QXFramework::Behaviour::Ptr&) { trace.endFrame = trace.frame; },
        });
    }
};

// A computer stops after its countdown (30-44 frames, the first draw); the second draw gives the
// steps. Nothing else draws.
TEST_F(RewardRoulette, AComputerStopsAfterItsCountdownAndTheCursorSlowsDown) {
    for (const int wanted : {1, 3, 5}) {
        UseRecord(BoardRecord().Computer().Computer().Seed(7));
        const CRandom::State start =
            StateWhere([wanted](const auto& d) { return int(d[1] % 5) + 1 == wanted; });
        const auto draws = DrawsFrom(start, 2);
        const int autoStop = int(draws[0] % 15) + 30;
        Trace trace;
        auto event = KindScript(start, trace);
        GameHarness::beforeFrame = [&] { trace.Watch(*event, Event::Event_12::CoKind::kCursor); };
        ASSERT_TRUE(Run(event));
        SCOPED_TRACE(wanted);
        ExpectStop(trace, (autoStop + 2) / 3, wanted);
        EXPECT_EQ(event->kindNo, trace.rows.back());
        EXPECT_EQ(Random().counter, start.counter + 2);
        LeaveBoard();
    }
}

// A person stops it with the decide button: no countdown is drawn, only the steps.
TEST_F(RewardRoulette, APersonStopsItWithTheDecideButton) {
    UseRecord(BoardRecord().Human(4).Computer().Seed(7));
    const CRandom::State start = StateWhere([](const auto& d) { return int(d[0] % 5) == 3; });
    Trace trace;
    auto event = KindScript(start, trace);
    int pressAt = -1;
    GameHarness::beforeFrame = [&] {
        trace.Watch(*event, Event::Event_12::CoKind::kCursor);
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words.hold = words.trigger = 0;
        if (trace.rows.size() == 8 && pressAt < 0) {
            pressAt = trace.frame;
            words.hold = words.trigger = kDecide;
        }
    };
    ASSERT_TRUE(Run(event));
    ExpectStop(trace, 8, 4);
    EXPECT_EQ(event->kindNo, 10 % 6);
    EXPECT_EQ(Random().counter, start.counter + 1);
}

// Deus, the others who are not the devil, and everyone for money and savings; the window is a row
// taller than the list. The stop gives whoNo and, for a player, giverParam.
TEST_F(RewardRoulette, TheGiverListAndItsResult) {
    struct Row {
        int kind;
        std::vector<int> list;
    };
    for (const Row& row : {Row{5, {1, 0, 3, -1}}, Row{3, {1, 0, 3}}}) {
        UseRecord(BoardRecord().Computer().Computer().Computer().Computer().Seed(7).CurrentPlayer(1));
        const CRandom::State start{4242, 8};
        const auto draws = DrawsFrom(start, 2);
        const int free = (int(draws[0] % 15) + 30 + 2) / 3;
        const int total = free + int(draws[1] % 5);
        Trace trace;
        auto event = KindScript(start, trace, true, row.kind);
        float height = 0;
        GameHarness::beforeFrame = [&] {
            trace.Watch(*event, Event::Event_12::CoWho::kCursor);
            if (auto window = QXFramework::Behaviour::GetVariousWindow(7)) height = window->GetHeight();
        };
        ASSERT_TRUE(Run(event));
        EXPECT_EQ(height, float(48 * (row.list.size() + 1))) << row.kind;
        const int expected = row.list[std::size_t((total - 1) % int(row.list.size()))];
        EXPECT_EQ(event->whoNo, expected) << row.kind;
        if (expected >= 0)
            EXPECT_EQ(event->giverParam, &GameWork::GetPlayerParam(expected));
        else
            EXPECT_EQ(event->giverParam, nullptr);
        LeaveBoard();
    }
}

// ---- Online ----

// The peer meets every barrier and keeps the kind-15 messages the game sends.
struct PeerSide {
    BoardTest::OnlineBoard& online;
    std::vector<std::vector<std::uint8_t>> received;

    void Frame() {
        NetTest::OnlinePeer& peer = online.peer;
        if (peer.script->Empty() && peer.qx->IsInGroup()) net::SyncWait(peer.script, *peer.qx);
        while (auto data = peer.qx->TakeReceivedData(RewardStopMessage::kMessageKind))
            received.emplace_back(data->bytes.begin() + net::QXMatching::kHeaderSize, data->bytes.end());
    }
    void Send(const std::vector<std::uint8_t>& payload) {
        online.peer.qx->PostData(RewardStopMessage::kMessageKind, payload.data(),
                                 std::uint32_t(payload.size()), [](net::RoomResult) {});
    }
};

std::vector<std::uint8_t> Bytes(const RewardStopMessage& message) {
    const auto bytes = message.Encode();
    return {bytes.begin(), bytes.end()};
}

// The person at this machine stops it: one 20-byte message with the row of the decision, the steps
// with the extra online step, step index 1 and the generator after the steps' draw; the cursor then
// makes the steps - 1 slowing moves from that row.
TEST_F(RewardRoulette, OnlineTheActingPersonsMachineSendsOneStop) {
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    UseRecord(online.Record().Seed(7));
    const CRandom::State start{777, 8};
    CRandom::State after{};
    const auto draws = DrawsFrom(start, 1, &after);
    Trace trace;
    auto event = KindScript(start, trace);
    PeerSide peer{online, {}};
    int pressAt = -1;
    online.Pump([&] {
        peer.Frame();
        trace.Watch(*event, Event::Event_12::CoKind::kCursor);
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words.hold = words.trigger = 0;
        if (trace.rows.size() == 4 && pressAt < 0) {
            pressAt = trace.frame;
            words.hold = words.trigger = kDecide;
        }
    });
    ASSERT_TRUE(Run(event));
    for (int i = 0; i < 5; ++i)
        GameHarness::Frame();
    ASSERT_EQ(peer.received.size(), 1u);
    ASSERT_EQ(peer.received[0].size(), 20u);
    const auto sent = RewardStopMessage::Decode(peer.received[0].data(), 20);
    ASSERT_TRUE(sent);
    // The press reaches the roulette through the lock-step input, in the move it is read in.
    const int steps = int(draws[0] % 5) + 2;
    EXPECT_GE(sent->position, 3);
    EXPECT_EQ(sent->steps, steps);
    EXPECT_EQ(sent->stepIndex, 1);
    EXPECT_EQ(sent->randomState, after.state);
    EXPECT_EQ(sent->randomCounter, after.counter);
    ExpectStop(trace, sent->position + 1, steps, 1);
    EXPECT_EQ(event->kindNo, (sent->position + steps - 1) % 6);
}

// The stop is the peer's: this machine runs freely until the message comes, early or late, then
// goes on from the sender's row, steps, step index and generator. Its own decide button, a message
// of a box window's size and a stop no sender makes change nothing (the last two are reported).
TEST_F(RewardRoulette, OnlineTheOtherMachineStopsWhereTheMessageSays) {
    const RewardStopMessage message{4, 3, 1, 12345, 77};
    for (const int sendAt : {2, 90}) {
        BoardTest::OnlineBoard online;
        ASSERT_TRUE(online.Grouped());
        UseRecord(online.Record().Seed(7).CurrentPlayer(1));
        Trace trace;
        auto event = KindScript({555, 8}, trace);
        PeerSide peer{online, {}};
        int frame = 0;
        online.Pump([&] {
            peer.Frame();
            trace.Watch(*event, Event::Event_12::CoKind::kCursor);
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = 0;
            ++frame;
            if (frame % 7 == 0) words.hold = words.trigger = kDecide;
            if (frame == sendAt / 2) peer.Send(std::vector<std::uint8_t>(12, 1));
            if (frame == sendAt) peer.Send(Bytes(RewardStopMessage{4, 1000, 1, 1, 1}));
            if (frame == sendAt) peer.Send(Bytes(message));
        });
        testing::internal::CaptureStderr();
        ASSERT_TRUE(Run(event)) << sendAt;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("of 12 bytes is no roulette stop"), std::string::npos) << log;
        EXPECT_NE(log.find("with 1000 steps (step 1) is out of range"), std::string::npos) << log;
        EXPECT_TRUE(peer.received.empty()) << "the other machine sends nothing";
        EXPECT_EQ(event->kindNo, (4 + 3 - 1) % 6) << sendAt;
        EXPECT_EQ(trace.rows.back(), event->kindNo);
        EXPECT_EQ(Random().state, 12345) << "nothing drew after the sender";
        EXPECT_EQ(Random().counter, 77);
        GameHarness::beforeFrame = nullptr;
        LeaveBoard();
    }
}

// A computer's stop is drawn on every machine: nothing is sent, and it stops where an offline game
// would, presses or not.
TEST_F(RewardRoulette, OnlineAComputersStopIsSentByNobody) {
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    BoardRecord record = online.Record().Seed(7);
    record.Player(0).com = 2;
    UseRecord(record);
    const CRandom::State start{4242, 8};
    const auto draws = DrawsFrom(start, 2);
    Trace trace;
    auto event = KindScript(start, trace);
    PeerSide peer{online, {}};
    online.Pump([&] {
        peer.Frame();
        trace.Watch(*event, Event::Event_12::CoKind::kCursor);
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words.hold = words.trigger = trace.rows.size() == 2 ? kDecide : 0;
    });
    ASSERT_TRUE(Run(event));
    for (int i = 0; i < 5; ++i)
        GameHarness::Frame();
    EXPECT_TRUE(peer.received.empty());
    ExpectStop(trace, (int(draws[0] % 15) + 30 + 2) / 3, int(draws[1] % 5) + 1);
    EXPECT_EQ(Random().counter, start.counter + 2);
}

// Waiting for the peer's stop, this machine ends the roulette when the connection is lost, and
// kindNo keeps its value.
TEST_F(RewardRoulette, OnlineALostConnectionEndsItWithoutAResult) {
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::int32_t, int)>::Scope reason(
        Game::Makers::messageWaitById,
        [](std::int32_t, int) { return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>(); });
    UseRecord(online.Record().Seed(7).CurrentPlayer(1));
    Trace trace;
    auto event = KindScript({555, 8}, trace, false, 4);
    PeerSide peer{online, {}};
    online.Pump([&] {
        peer.Frame();
        trace.Watch(*event, Event::Event_12::CoKind::kCursor);
        if (trace.rows.size() == 5) net::QXMatchingInstance().MarkConnectionLost();
    });
    ASSERT_TRUE(Run(event));
    EXPECT_GE(trace.endFrame, 0) << "the roulette ended by itself before the board went";
    EXPECT_EQ(event->kindNo, 4) << "the result is left as it was";
    EXPECT_GE(trace.rows.size(), 5u);
    EXPECT_LE(trace.rows.size(), 6u);
    net::QXMatching& matching = net::QXMatchingInstance();
    TestSupport::FrameWatchdog().RunUntil([] { return BoardTest::InMode(typeid(BoardTest::ProbeMode)); }, 300,
                                          "the title");
    if (matching.IsInGroup()) matching.LeaveGroup(online.script);
    EXPECT_TRUE(
        TestSupport::FrameWatchdog().RunUntil([&] { return !matching.IsInGroup(); }, 300, "the group left"));
}

} // namespace RewardRouletteTestLocal
