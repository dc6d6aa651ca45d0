// The Cowardly Grudge online, the game's machine beside a loopback peer. The acting player is a
// human who bullies the Grudge: the choice, every press of the timing game and the blame are his
// pad, recorded frame by frame on his own machine and replayed on the other. The run is played
// twice: with the human at this machine's keyboard (the peer receives his pad batches), and as the
// other machine plays it (the human belongs to the peer, which sends the first play's batches, and
// this machine's own keys press wrong buttons all through the game). Both plays end with the same
// hits, records and generator.
#include "event/character/TravellerFixture.h"
#include "gamework/magic/FieldMagicOnline.h"

#include "event/base/EventFactoryTable.h"
#include "event/character/Event_28.h"
#include "event/character/GrudgeRules.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "game/message/MessageWindow.h"
#include "game/script/CoCommandKeyWait.h"

#include <cstdlib>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace GrudgeOnlineTestLocal {

using FieldMagicOnlineSupport::Batch;
using FieldMagicOnlineSupport::FirstSequence;
using FieldMagicOnlineSupport::kSyncTags;
using FieldMagicOnlineSupport::Tag;

constexpr int kEvent = 20;
constexpr int kBackground = 1;
// The timing game alone sends some 45 pad batches.
constexpr std::int32_t kSequences = 256;
constexpr std::uint32_t kDecide = 0x10;
constexpr CRandom::State kStart{2026, 8};

// The person at a keyboard: reads messages on; with hands, decides light ribbing and the blame and
// presses each target's button as the cursor enters its cell; without, presses a wrong button on
// every cell (which must change nothing: the pad is the other machine's).
struct Person {
    std::shared_ptr<Event::Event_28> event;
    int keyboard = 4;
    bool hands = true;
    std::deque<std::uint32_t> windowKeys{kDecide, kDecide};
    int settle = 0;
    bool pressedLast = false;
    std::shared_ptr<QXFramework::Behaviour::Co> lastWait;

    void Press(std::uint32_t button) {
        Gamepad::Words& w = GamepadInstance().Slot(keyboard);
        w.hold = w.trigger = w.repeat = button;
        pressedLast = button != 0;
    }
    void Frame() {
        GamepadInstance().Slot(keyboard) = Gamepad::Words{};
        if (!event) return;
        const int cursor = event->Cursor();
        if (event->GameState() == 1 && cursor >= 0 && cursor < 384) {
            const int kind = event->Cells()[std::size_t(cursor / 24)].kind;
            if (kind == Event::kGrudgeCellDone) return;
            Press(hands ? Event::GrudgeButtonOf(kind) : Event::GrudgeButtonOf(kind % 4 + 1) | 0x40);
            return;
        }
        if (std::exchange(pressedLast, false)) return;
        const auto message = Game::MessageWindow();
        if (message && message->GetTextObject() &&
            (message->GetTextObject()->NextIsKeyWait() || message->showMark)) {
            Press(kDecide);
            return;
        }
        if (!hands || event->GetCoroutines().Empty()) return;
        const auto top = event->GetCoroutines().Top();
        if (!std::dynamic_pointer_cast<Game::CoCommandKeyWait>(top)) return;
        if (top != lastWait) settle = 20;
        lastWait = top;
        if (settle > 0 && --settle > 0) return;
        if (windowKeys.empty()) return;
        Press(windowKeys.front());
        windowKeys.pop_front();
    }
};

struct Play {
    std::vector<Batch> batches;
    int hits = -1;
    int choice = -1;
    std::vector<long long> records;
    std::array<std::uint8_t, 16> state{};
    CRandom::State random{};
};

// The two machines' board with the event runner, for a plain test.
class Machine : public TravellerEventsOnline {
public:
    void TestBody() override {}
    using BoardModeTest::LeaveBoard;
    using EventFrameTest::RunEvent;
    void End() { TearDown(); }
};

Play PlayGrudge(Machine& machine, bool decidingHere, const std::vector<Batch>& send) {
    std::srand(decidingHere ? 1u : 977u);
    Play result;
    BoardTest::OnlineBoard online;
    EXPECT_TRUE(online.Grouped());
    const std::uint64_t self = online.SelfId(), peerId = online.peer.Id();
    TestSupport::BoardRecord record;
    record.Human(decidingHere ? 4 : 6).Human(decidingHere ? 6 : 4).Online(1).CurrentPlayer(0);
    record.Player(0).netPlayerId = decidingHere ? self : peerId;
    record.Player(1).netPlayerId = decidingHere ? peerId : self;
    online.peer.game.players = {{decidingHere ? self : peerId, decidingHere ? 6 : 4},
                                {decidingHere ? peerId : self, decidingHere ? 4 : 6}};
    online.peer.game.target = decidingHere ? 6 : 4;

    std::map<Tag, std::int32_t> first;
    NetTest::OnlinePeer& peer = online.peer;
    bool started = false, posted = false;
    Person person;
    person.hands = decidingHere;
    const auto event = std::dynamic_pointer_cast<Event::Event_28>(Event::CreateEvent(kEvent, kBackground, 0));
    EXPECT_NE(event, nullptr);
    if (!event) return result;
    person.event = event;
    online.Pump([&] {
        person.Frame();
        if (peer.script->Empty() && peer.qx->IsInGroup()) net::SyncWait(peer.script, *peer.qx);
        if (!started) return;
        for (const Tag tag : kSyncTags)
            for (std::int32_t k = 0; k < kSequences; ++k)
                while (auto data =
                           peer.qx->TakeReceivedData(net::QXMatching::MakeKind(first[tag] + k, tag))) {
                    const auto from = data->bytes.begin() + std::ptrdiff_t(net::QXMatching::kHeaderSize);
                    result.batches.push_back({tag, k, std::vector<std::uint8_t>(from, data->bytes.end())});
                }
        if (decidingHere || posted) return;
        posted = true;
        for (const Batch& batch : send)
            peer.qx->PostData(net::QXMatching::MakeKind(first[Tag(batch.tag)] + batch.sequence, batch.tag),
                              batch.bytes.data(), std::uint32_t(batch.bytes.size()), [](net::RoomResult) {});
    });
    machine.RunEvent(
        record, event,
        [&] {
            GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
                GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
                p.grudgeLv = 0;
                p.grudge = 0;
            }
            Game::SelectActingPad();
            CRandom::GetInstance()->SetState(kStart);
            for (const Tag tag : kSyncTags)
                first[tag] = FirstSequence(tag);
            started = true;
        },
        {}, 9000);
    result.hits = event->Hits();
    result.choice = event->Choice();
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        const GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        result.records.insert(result.records.end(),
                              {p.grudgeLv, static_cast<long long>(p.grudge), p.p.money});
    }
    result.state = FieldMagicOnlineSupport::SharedStateDigest();
    CRandom::GetInstance()->GetState(result.random);
    // What this machine sent last reaches the peer in the frames after it.
    for (int i = 0; i < 120 && !net::QXMatchingInstance().IsSendIdle(); ++i)
        GameHarness::Frame();
    for (int i = 0; i < 3; ++i)
        GameHarness::Frame();
    GameHarness::beforeFrame = nullptr;
    EXPECT_FALSE(net::QXMatchingInstance().IsConnectionLost());
    Machine::LeaveBoard();
    return result;
}

TEST(TravellersOnline, GrudgeTimingGameIsReplayedFrameByFrameAndBothMachinesEndAlike) {
    FieldMagicOnlineSupport::GameRunning game;
    ASSERT_TRUE(game.started);
    Machine machine;
    const Play here = PlayGrudge(machine, true, {});
    EXPECT_EQ(here.choice, 0);
    EXPECT_EQ(here.hits, 4);
    // Player 1, the only one to blame, takes level 4.
    ASSERT_EQ(here.records.size(), 6u);
    EXPECT_EQ(here.records[3], 4);
    // The pad syncs of the human's machine: the choice's decide, the game's four target buttons
    // (one press a target, each closing its cell), the blame's decide.
    const auto syncs = FieldMagicOnlineSupport::PressLists(here.batches);
    ASSERT_EQ(syncs.size(), 3u);
    EXPECT_EQ(syncs[0], std::vector<std::uint32_t>{kDecide});
    ASSERT_EQ(syncs[1].size(), 4u);
    for (const std::uint32_t press : syncs[1])
        EXPECT_TRUE(press == 16 || press == 32 || press == 64 || press == 128) << press;
    EXPECT_EQ(syncs[2], std::vector<std::uint32_t>{kDecide});

    const Play there = PlayGrudge(machine, false, here.batches);
    EXPECT_EQ(there.choice, here.choice);
    EXPECT_EQ(there.hits, here.hits);
    EXPECT_EQ(there.records, here.records);
    EXPECT_EQ(there.state, here.state) << "the whole game state";
    EXPECT_EQ(there.random.state, here.random.state);
    EXPECT_EQ(there.random.counter, here.random.counter);
    machine.End();
}

} // namespace GrudgeOnlineTestLocal
