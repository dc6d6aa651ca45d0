// A person's Magma cast online, on the running game and a peer of the online harness in one lobby.
// Player 0 casts from the Use menu: the board cursor confirms the caster's own square, where players
// 1 and 2 stand, and the target list takes the second row. The cursor and the list are pad syncs
// of player 0 (net::SyncGamepad::Start/Stop), the list's inside the cursor's. The cast is played
// twice: on player 0's machine (this game at its keyboard, the peer following the syncs), and as the
// other machine would play it (player 0 belongs to the peer, whose pad sends the presses the first
// play's peer saw). Both plays pick the same row and end with the same records and generator.
#include "game/BoardOnlineFixture.h"
#include "gamework/FieldItemFixture.h"
#include "support/RandomDraws.h"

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
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace FieldMagicOnlineTestLocal {

using FieldItemSupport::kDecide;
using FieldItemSupport::kDown;

constexpr int kMagma = 3;
// Volt DX: the cursor alone picks the square, and its four bolts are CRandom draws.
constexpr int kVoltDx = 2;
constexpr int kX = 10, kY = 10;
constexpr CRandom::State kStart{2026, 8};

// What one play of the cast ends with.
// One message of player 0's syncs as the peer received it: its tag (a pad batch, or a message
// window's decision sync), its sync's sequence counted from the cast's first, and the message.
struct Batch {
    std::int32_t tag;
    std::int32_t sequence;
    std::vector<std::uint8_t> bytes;
};
constexpr std::int32_t kSequences = 8;
using Tag = net::QXMatching::Tag;
constexpr Tag kSyncTags[] = {Tag::TagPad,     Tag::TagKey,   Tag::TagSkip,
                             Tag::TagTextEnd, Tag::TagValue, Tag::TagDecisionStop};

// The sequence a tag's kinds count with, as the cast begins.
std::int32_t FirstSequence(Tag tag) {
    const net::QXMatching::Sequences& s = net::QXMatchingInstance().GetSequences();
    return tag == Tag::TagPad ? s.pad : tag == Tag::TagValue ? s.value : s.decision;
}

struct Play {
    std::vector<Batch> batches;
    int row = -2;
    int cursorResult = -2;
    int result = -2;
    std::vector<long long> records;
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
        // A spell that lists every fighter asks before it is cast: the person says yes.
        const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        if (cursorDecided && !answered && message && message->GetQuestion()) {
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

class FieldMagicOnline : public FieldItemTest {
protected:
    // Player 0 casts `magic` over players 1 and 2 on its square. decidingHere: player 0 belongs to this
    // machine (keyboard 4), else to the peer, which sends the pad batches `send`. listKeys: the
    // presses in the target list when the spell has one.
    // cursor: the spell opens the board cursor (a spell on everyone only asks). setUp adjusts the
    // record before the cast.
    Play Cast(bool decidingHere, const std::vector<Batch>& send, int magic = kMagma,
              std::deque<std::uint32_t> listKeys = {kDown, kDecide}, bool cursor = true,
              const std::function<void()>& setUp = {}) {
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
        GameWork::PlayerParam& caster = GameWork::GetPlayerParam(0);
        caster.magic = {};
        caster.magic[0] = magic;
        caster.n_magic = 1;
        if (setUp) setUp();
        // The peer sees the machines' players the other way round, and the computer as nobody's.
        online.peer.game.players = {{decidingHere ? self : peerId, decidingHere ? 6 : 4},
                                    {decidingHere ? peerId : self, decidingHere ? 4 : 6},
                                    {0, -1, 1}};
        online.peer.game.target = decidingHere ? 6 : 4;

        // The peer meets every barrier. Following player 0's syncs, it keeps each pad batch and
        // decision message this machine sends; as player 0's owner, it sends the given ones once the
        // cast has begun.
        std::map<Tag, std::int32_t> first;
        for (const Tag tag : kSyncTags)
            first[tag] = FirstSequence(tag);
        NetTest::OnlinePeer& peer = online.peer;
        bool posted = false;
        Caster person;
        person.hands = decidingHere;
        person.cursorDecided = !cursor;
        person.keys.listKeys = decidingHere ? std::move(listKeys) : std::deque<std::uint32_t>{};
        online.Pump([&] {
            person.Frame();
            if (peer.script->Empty() && peer.qx->IsInGroup()) net::SyncWait(peer.script, *peer.qx);
            for (const Tag tag : kSyncTags)
                for (std::int32_t k = 0; k < kSequences; ++k)
                    while (auto data =
                               peer.qx->TakeReceivedData(net::QXMatching::MakeKind(first[tag] + k, tag))) {
                        const auto from = data->bytes.begin() + std::ptrdiff_t(net::QXMatching::kHeaderSize);
                        play.batches.push_back({tag, k, std::vector<std::uint8_t>(from, data->bytes.end())});
                    }
            if (decidingHere || posted || !GameWork::Magic::GetInstance().castMagic) return;
            posted = true;
            for (const Batch& batch : send) {
                const std::int32_t kind =
                    net::QXMatching::MakeKind(first[Tag(batch.tag)] + batch.sequence, batch.tag);
                peer.qx->PostData(kind, batch.bytes.data(), std::uint32_t(batch.bytes.size()),
                                  [](net::RoomResult) {});
            }
        });

        Run(Game::GameBehaviour::MakeCo<GameWork::CoUseMagic>(magic), [&](TestSupport::BoardScene& s) {
            person.keys.scene = std::static_pointer_cast<TestSupport::BoardScene>(s.shared_from_this());
            Game::LoadedBoardCells(s.GetMain()).Set(kX, kY, 10);
            Game::SelectActingPad();
            CRandom::GetInstance()->SetState(kStart);
        });
        // The syncs of a message that ends the cast are sent as it closes: a few frames more
        // collect them.
        int after = 0;
        TestSupport::FrameWatchdog().RunUntil([&after] { return ++after > 8; }, 20, "the last syncs");
        GameHarness::beforeFrame = nullptr;

        play.row = GameWork::Magic::GetInstance().selectResult;
        play.cursorResult = Game::CursorResult;
        play.result = GameWork::UseSteps::MagicEffectResult;
        for (int i = 0; i < 3; ++i) {
            const GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
            play.records.insert(play.records.end(),
                                {p.p.hp, p.p.status[1], p.grudge, p.n_magic, p.magic[0], p.flg, p.n_item, p.p.money});
            play.records.insert(play.records.end(), p.item.begin(), p.item.end());
        }
        play.random = TestSupport::Random();
        EXPECT_FALSE(net::QXMatchingInstance().IsConnectionLost());
        EXPECT_FALSE(online.peer.qx->IsConnectionLost());
        LeaveBoard();
        return play;
    }
};

// The presses (triggers) of each sync's batches, by sequence; every batch is player 0's.
std::map<std::int32_t, std::vector<std::uint32_t>> Presses(const std::vector<Batch>& batches) {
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

TEST_F(FieldMagicOnline, APersonsTargetPickLandsOnTheSameRowOnBothMachines) {
    const Play here = Cast(true, {});
    EXPECT_EQ(here.cursorResult, 1) << "the second row: player 2";
    EXPECT_EQ(here.result, 1) << "cast";
    // The other machine sees the cursor's decide, then the list's Down and decide.
    std::vector<std::vector<std::uint32_t>> seen;
    for (const auto& [sequence, presses] : Presses(here.batches))
        seen.push_back(presses);
    EXPECT_EQ(seen, (std::vector<std::vector<std::uint32_t>>{{kDecide}, {kDown, kDecide}}));

    const Play there = Cast(false, here.batches);
    EXPECT_TRUE(Presses(there.batches).empty()) << "the other machine sends no pad";
    EXPECT_EQ(there.cursorResult, here.cursorResult);
    EXPECT_EQ(there.row, here.row);
    EXPECT_EQ(there.result, here.result);
    EXPECT_EQ(there.records, here.records);
    EXPECT_EQ(there.random.state, here.random.state);
    EXPECT_EQ(there.random.counter, here.random.counter);
}

// Volt DX lists every fighter on the square and asks before it strikes; its four bolts are CRandom
// draws (a repeated bolt drawn again), so both machines drawing the same numbers draw the same bolts.
// The person's yes reaches the other machine through the message's decision sync.
TEST_F(FieldMagicOnline, VoltDxDrawsTheSameBoltsOnBothMachines) {
    const Play here = Cast(true, {}, kVoltDx, {});
    EXPECT_EQ(here.result, 1) << "cast";
    std::vector<std::vector<std::uint32_t>> seen;
    for (const auto& [sequence, presses] : Presses(here.batches))
        seen.push_back(presses);
    EXPECT_EQ(seen, (std::vector<std::vector<std::uint32_t>>{{kDecide}})) << "the cursor's decide alone";
    EXPECT_GE(here.random.counter - kStart.counter, 4) << "four bolts at least";

    const Play there = Cast(false, here.batches, kVoltDx, {});
    EXPECT_EQ(there.result, here.result);
    EXPECT_EQ(there.records, here.records);
    EXPECT_EQ(there.random.state, here.random.state);
    EXPECT_EQ(there.random.counter, here.random.counter);
}

// The spells on goods draw what they take and how it flies from CRandom alone: a person's Purse
// Cutter on the second row and a person's Mix-up (a yes to everyone, then the shuffle's flights and
// swaps) end with the same records and generator on both machines.
TEST_F(FieldMagicOnline, PurseCutterAndMixUpTakeAndShuffleTheSameGoodsOnBothMachines) {
    constexpr int kPurseCutter = 32, kMixUp = 33;
    const auto goods = [] {
        for (int i = 0; i < 3; ++i) {
            GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
            p.item = {1, 2, 4, 5};
            p.n_item = 4;
            p.m_item = 12;
            p.p.money = 100 * i;
            p.p.status[1] = 1;
        }
    };
    struct Row {
        int magic;
        std::deque<std::uint32_t> listKeys;
        bool cursor;
    };
    for (const Row& row : {Row{kPurseCutter, {kDown, kDecide}, true}, Row{kMixUp, {}, false}}) {
        SCOPED_TRACE(row.magic);
        const Play here = Cast(true, {}, row.magic, row.listKeys, row.cursor, goods);
        EXPECT_EQ(here.result, 1) << "cast";
        EXPECT_GT(here.random.counter - kStart.counter, 2);
        const Play there = Cast(false, here.batches, row.magic, {}, row.cursor, goods);
        EXPECT_EQ(there.result, here.result);
        EXPECT_EQ(there.records, here.records);
        EXPECT_EQ(there.random.state, here.random.state);
        EXPECT_EQ(there.random.counter, here.random.counter);
    }
}

} // namespace FieldMagicOnlineTestLocal
