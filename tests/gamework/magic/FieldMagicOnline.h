// The fixture of the field-magic tests on two machines: the running game and a peer of the online
// harness in one lobby. Player 0 casts from the Use menu: the board cursor confirms the caster's own
// square, where players 1 and 2 stand, and a target list takes the planned presses. The cursor and
// the list are pad syncs of player 0 (net::SyncGamepad::Start/Stop), the list's inside the
// cursor's. A cast is played twice: on player 0's machine (this game at its keyboard, the peer
// following the syncs), and as the other machine would play it (player 0 belongs to the peer, whose
// pad sends the presses the first play's peer saw). Both plays must end alike. PlayOnline plays any
// coroutine of player 0's turn the same way (a turn check, for one). A run's last window sends its
// decision stop in the run's last frame: the play goes on a few frames until it has left, so that
// the other machine's play gets every message it waits for.
#pragma once

#include "game/BoardOnlineFixture.h"
#include "gamework/FieldItemFixture.h"
#include "support/RandomDraws.h"

#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "game/cursor/CoCursorMove.h"
#include "game/map/BoardMap.h"
#include "game/rules/SquareChecks.h"
#include "gamework/goods/CoUseMagic.h"
#include "gamework/goods/UseSteps.h"
#include "gamework/magic/CoSelAttack.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/Goods.h"
#include "net/SyncGamepad.h"
#include "random/CRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace FieldMagicOnlineSupport {

using FieldItemSupport::kDecide;
using FieldItemSupport::kDown;

constexpr int kMagma = 3;
constexpr int kX = 10, kY = 10;
constexpr CRandom::State kStart{2026, 8};

// One message of player 0's syncs as the peer received it: its tag (a pad batch, or a message
// window's decision sync), its sync's sequence counted from the cast's first, and the message.
struct Batch {
    std::int32_t tag;
    std::int32_t sequence;
    std::vector<std::uint8_t> bytes;
};
constexpr std::int32_t kSequences = 16;
using Tag = net::QXMatching::Tag;
constexpr Tag kSyncTags[] = {Tag::TagPad,     Tag::TagKey,   Tag::TagSkip,
                             Tag::TagTextEnd, Tag::TagValue, Tag::TagDecisionStop};

// The sequence a tag's kinds count with, as the cast begins.
inline std::int32_t FirstSequence(Tag tag) {
    const net::QXMatching::Sequences& s = net::QXMatchingInstance().GetSequences();
    return tag == Tag::TagPad ? s.pad : tag == Tag::TagValue ? s.value : s.decision;
}

// What one play of the cast ends with: the syncs' messages the peer received, the target row, the
// cursor's and the cast's results, a few fields of players 0-2, the whole game state's digest and
// the generator.
struct Play {
    std::vector<Batch> batches;
    int row = -2;
    int cursorResult = -2;
    int result = -2;
    std::vector<long long> records;
    std::array<std::uint8_t, 16> state{};
    CRandom::State random{};
};

// The person at the keyboard: confirms the cursor on the square it starts on, then presses Down
// and decide in the target list; messages are read on.
struct Caster {
    FieldItemSupport::Keyboard keys;
    bool cursorDecided = false;
    bool answered = false;
    int settle = 20;
    int settleQuestion = 20;
    bool hands = true; // false: the pad is the peer's, nothing is pressed here but message reads

    void Frame() {
        keys.Frame();
        if (!hands) return;
        // A spell that lists every fighter asks before it is cast (after its cursor, if it has one):
        // the person says yes.
        const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        if (!answered && message && message->GetQuestion()) {
            if (--settleQuestion > 0) return;
            keys.Press(kDecide);
            answered = true;
            return;
        }
        if (cursorDecided || !keys.scene || keys.scene->GetCoroutines().Empty()) return;
        if (!std::dynamic_pointer_cast<Game::CoCursorMove>(keys.scene->GetCoroutines().Top())) return;
        if (--settle > 0) return;
        keys.Press(kDecide);
        cursorDecided = true;
    }
};

// The digest of the game state both machines share: each machine seats its own players on its own
// devices and names them by its own ids, so the seats' device, pad slot and online id are left out.
inline std::array<std::uint8_t, 16> SharedStateDigest() {
    struct Seat {
        int device, padSlot;
        unsigned long long id;
    };
    std::array<Seat, 4> seats{};
    const int players = std::min(GameWork::GetPlayerCount(), 4);
    for (int i = 0; i < players; ++i) {
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        seats[std::size_t(i)] = {p.device, p.pad_slot, p.netPlayerId};
        p.device = 0;
        p.pad_slot = -1;
        p.netPlayerId = 0;
    }
    const std::array<std::uint8_t, 16> digest = GameWork::StateDigest(GameWork::CurrentState());
    for (int i = 0; i < players; ++i) {
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        p.device = seats[std::size_t(i)].device;
        p.pad_slot = seats[std::size_t(i)].padSlot;
        p.netPlayerId = seats[std::size_t(i)].id;
    }
    return digest;
}

// The decision syncs of the batches end with a decision stop: the other machine's play of a
// window then has every message it waits for.
inline bool DecisionsStopped(const std::vector<Batch>& batches) {
    const Batch* last = nullptr;
    for (const Batch& batch : batches)
        if (batch.tag != Tag::TagPad && batch.tag != Tag::TagValue && (!last || batch.sequence > last->sequence))
            last = &batch;
    return !last || last->tag == Tag::TagDecisionStop;
}

class FieldMagicOnline : public FieldItemTest {
protected:
    using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

    // Player 0 casts `magic` over players 1 and 2 on its square. decidingHere: player 0 belongs to this
    // machine (keyboard 4), else to the peer, which sends the pad batches `send`. listKeys: the
    // presses in the target list when the spell has one. prepare changes the players' records
    // before the board starts (goods, money, statuses).
    Play Cast(bool decidingHere, const std::vector<Batch>& send, int magic = kMagma,
              std::deque<std::uint32_t> listKeys = {kDown, kDecide}, const std::function<void()>& prepare = {}) {
        return PlayOnline(
            decidingHere, send, [magic] { return Game::GameBehaviour::MakeCo<GameWork::CoUseMagic>(magic); },
            std::move(listKeys),
            [magic, &prepare] {
                // The peer's presses go out once this cast has begun.
                GameWork::Magic::GetInstance().castMagic = 0;
                GameWork::PlayerParam& caster = GameWork::GetPlayerParam(0);
                caster.magic = {};
                caster.magic[0] = unsigned(magic);
                caster.n_magic = 1;
                if (prepare) prepare();
            },
            [] { return GameWork::Magic::GetInstance().castMagic != 0; });
    }

    // One run of the coroutine `make` gives, for player 0 on players 1 and 2's square, played as Cast
    // says. The peer sends `send` once the run has begun and, when given, `begun` holds. The run
    // ends within budget frames; eachFrame, when given, runs before every frame after the person.
    Play PlayOnline(bool decidingHere, const std::vector<Batch>& send, const std::function<CoPtr()>& make,
                    std::deque<std::uint32_t> listKeys, const std::function<void()>& prepare,
                    const std::function<bool()>& begun = {}, int budget = 2000,
                    const std::function<void()>& eachFrame = {}) {
        Play play;
        BoardTest::OnlineBoard online;
        EXPECT_TRUE(online.Grouped());
        const std::uint64_t self = online.SelfId(), peerId = online.peer.Id();
        TestSupport::BoardRecord record;
        record.Human(decidingHere ? 4 : 6).Human(decidingHere ? 6 : 4).Computer().Online(1).CurrentPlayer(0);
        record.Player(0).netPlayerId = decidingHere ? self : peerId;
        record.Player(1).netPlayerId = decidingHere ? peerId : self;
        for (int i = 0; i < 3; ++i) {
            record.Player(i).x = kX;
            record.Player(i).y = kY;
        }
        UseRecord(record);
        if (prepare) prepare();
        // The peer sees the machines' players the other way round, and the computer as nobody's.
        online.peer.game.players = {{decidingHere ? self : peerId, decidingHere ? 6 : 4},
                                    {decidingHere ? peerId : self, decidingHere ? 4 : 6},
                                    {0, -1, 1}};
        online.peer.game.target = decidingHere ? 6 : 4;

        // The peer meets every barrier. Following player 0's syncs, it keeps each pad batch and
        // decision message this machine sends; as player 0's owner, it sends the given ones once the
        // run has begun.
        std::map<Tag, std::int32_t> first;
        for (const Tag tag : kSyncTags)
            first[tag] = FirstSequence(tag);
        NetTest::OnlinePeer& peer = online.peer;
        bool started = false, posted = false;
        Caster person;
        person.hands = decidingHere;
        person.keys.listKeys = decidingHere ? std::move(listKeys) : std::deque<std::uint32_t>{};
        online.Pump([&] {
            person.Frame();
            if (eachFrame) eachFrame();
            if (peer.script->Empty() && peer.qx->IsInGroup()) net::SyncWait(peer.script, *peer.qx);
            for (const Tag tag : kSyncTags)
                for (std::int32_t k = 0; k < kSequences; ++k)
                    while (auto data =
                               peer.qx->TakeReceivedData(net::QXMatching::MakeKind(first[tag] + k, tag))) {
                        const auto from = data->bytes.begin() + std::ptrdiff_t(net::QXMatching::kHeaderSize);
                        play.batches.push_back({tag, k, std::vector<std::uint8_t>(from, data->bytes.end())});
                    }
            if (decidingHere || posted || !started || (begun && !begun())) return;
            posted = true;
            for (const Batch& batch : send) {
                const std::int32_t kind =
                    net::QXMatching::MakeKind(first[Tag(batch.tag)] + batch.sequence, batch.tag);
                peer.qx->PostData(kind, batch.bytes.data(), std::uint32_t(batch.bytes.size()),
                                  [](net::RoomResult) {});
            }
        });

        const CoPtr co = make();
        Run(co, [&](TestSupport::BoardScene& s) {
            person.keys.scene = std::static_pointer_cast<TestSupport::BoardScene>(s.shared_from_this());
            Game::LoadedBoardCells(s.GetMain()).Set(kX, kY, 10);
            Game::SelectActingPad();
            CRandom::GetInstance()->SetState(kStart);
            started = true;
        }, budget);

        play.row = GameWork::Magic::GetInstance().selectResult;
        play.cursorResult = Game::CursorResult;
        play.result = GameWork::UseSteps::MagicEffectResult;
        for (int i = 0; i < 3; ++i) {
            const GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
            play.records.insert(play.records.end(),
                                {p.p.hp, p.p.status[1], p.grudge, p.n_magic, p.magic[0], p.flg});
        }
        play.state = SharedStateDigest();
        play.random = TestSupport::Random();

        // What this machine sent in the run's last frame (a window's decision stop) leaves and
        // reaches the peer only in the frames after it: the other machine waits for it all the same.
        for (int i = 0; i < 120 && !net::QXMatchingInstance().IsSendIdle(); ++i)
            GameHarness::Frame();
        for (int i = 0; i < 3; ++i)
            GameHarness::Frame();
        GameHarness::beforeFrame = nullptr;
        if (decidingHere) {
            EXPECT_TRUE(DecisionsStopped(play.batches)) << "every window's decision sync has ended";
        }

        EXPECT_FALSE(net::QXMatchingInstance().IsConnectionLost());
        EXPECT_FALSE(online.peer.qx->IsConnectionLost());
        LeaveBoard();
        return play;
    }
};

// The presses (triggers) of each sync's batches, by sequence; every batch is player 0's.
inline std::map<std::int32_t, std::vector<std::uint32_t>> Presses(const std::vector<Batch>& batches) {
    std::map<std::int32_t, std::vector<std::uint32_t>> presses;
    for (const Batch& batch : batches) {
        if (batch.tag != Tag::TagPad) continue;
        net::SyncGamepad::SyncBase::SendData data{};
        EXPECT_EQ(batch.bytes.size(), sizeof data);
        std::memcpy(&data, batch.bytes.data(), std::min(batch.bytes.size(), sizeof data));
        EXPECT_EQ(data.player, 0);
        for (std::uint32_t i = 0; i < std::min<std::uint32_t>(data.count, 10); ++i)
            if (data.entries[i].trigger != 0) presses[batch.sequence].push_back(data.entries[i].trigger);
    }
    return presses;
}

// The presses of each sync in sequence order.
inline std::vector<std::vector<std::uint32_t>> PressLists(const std::vector<Batch>& batches) {
    std::vector<std::vector<std::uint32_t>> seen;
    for (const auto& [sequence, presses] : Presses(batches))
        seen.push_back(presses);
    return seen;
}

// Both plays end alike: results, records, the whole game state and the generator.
inline void ExpectSamePlay(const Play& there, const Play& here) {
    EXPECT_EQ(there.cursorResult, here.cursorResult);
    EXPECT_EQ(there.row, here.row);
    EXPECT_EQ(there.result, here.result);
    EXPECT_EQ(there.records, here.records);
    EXPECT_EQ(there.state, here.state) << "the whole game state";
    EXPECT_EQ(there.random.state, here.random.state);
    EXPECT_EQ(there.random.counter, here.random.counter);
}

// The two machines of the online plays, driven from a plain test.
class Machines : public FieldMagicOnline {
public:
    void TestBody() override {}
    using FieldMagicOnline::PlayOnline;
    void End() { TearDown(); }
};

// Starts the game for a plain test and stops it on every way out.
struct GameRunning {
    GameRunning() { started = TestSupport::StartGame(); }
    ~GameRunning() { TestSupport::StopGame(); }
    bool started = false;
};

} // namespace FieldMagicOnlineSupport
