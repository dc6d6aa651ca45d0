// A person's Magma cast online, on the running game and a peer of the online harness in one lobby.
// Player 0 casts from the Use menu: the board cursor confirms the caster's own square, where players
// 1 and 2 stand, and the target list takes the second row. Both the cursor and the list are pad
// syncs of player 0 (net::SyncGamepad::Start/Stop). The cast is played twice: on player 0's
// machine (this game at its keyboard, the peer following the sync), and as the other machine would
// play it (player 0 belongs to the peer, whose pad sends the presses the first play's peer saw).
// Both plays pick the same row and end with the same records and generator.
#include "gamework/FieldItemFixture.h"
#include "game/BoardOnlineFixture.h"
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

#include <cstdint>
#include <string>
#include <vector>

namespace FieldMagicOnlineTestLocal {

using FieldItemSupport::kDecide;
using FieldItemSupport::kDown;

constexpr int kMagma = 3;
constexpr int kX = 10, kY = 10;
constexpr CRandom::State kStart{2026, 8};

// What one play of the cast ends with.
struct Play {
    // The presses player 0's pad sent in each of the two syncs (cursor, list), as the peer saw them.
    std::vector<std::vector<std::uint32_t>> peerSaw;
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
    int settle = 20;
    bool hands = true; // false: the pad is the peer's, nothing is pressed here but message reads

    void Frame() {
        keys.Frame();
        if (!hands || cursorDecided || !keys.scene || keys.scene->GetCoroutines().Empty()) return;
        if (!std::dynamic_pointer_cast<Game::CoCursorMove>(keys.scene->GetCoroutines().Top())) return;
        if (--settle > 0) return;
        keys.Press(kDecide);
        cursorDecided = true;
    }
};

class FieldMagicOnline : public FieldItemTest {
protected:
    // Player 0 casts Magma over players 1 and 2 on its square. decidingHere: player 0 belongs to this
    // machine (keyboard 4), else to the peer, whose pad sends `send` (one list of presses per sync).
    Play Cast(bool decidingHere, const std::vector<std::vector<std::uint32_t>>& send) {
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
        caster.magic[0] = kMagma;
        caster.n_magic = 1;
        // The peer sees the machines' players the other way round, and the computer as nobody's.
        online.peer.game.players = {{decidingHere ? self : peerId, decidingHere ? 6 : 4},
                                    {decidingHere ? peerId : self, decidingHere ? 4 : 6},
                                    {0, -1, 1}};
        online.peer.game.target = decidingHere ? 6 : 4;

        // The peer's side of the two syncs: following them (recording what it sees), or sending the
        // given presses, one every 10 frames after a pause, and stopping after decide.
        play.peerSaw.resize(2);
        std::size_t sync = 0, next = 0;
        int quiet = 0;
        bool peerDone = false;
        NetTest::OnlinePeer& peer = online.peer;
        peer.Run([&, line = 0]() mutable {
            for (;;) {
                switch (line) {
                case 0:
                    line = 1;
                    next = 0;
                    quiet = 0;
                    if (peer.pad->Start(peer.script, 0, false)) return true;
                    [[fallthrough]];
                case 1: {
                    if (peer.pad->SyncInput()) return true;
                    const net::PadButtons b = peer.game.GetButtons(peer.game.PadSlot(0));
                    if (b.trigger != 0) play.peerSaw[sync].push_back(b.trigger);
                    if (!(b.trigger & kDecide)) return true;
                    line = 2;
                    if (peer.pad->Stop(peer.script)) return true;
                    [[fallthrough]];
                }
                default:
                    if (++sync < 2) {
                        line = 0;
                        continue;
                    }
                    peerDone = true;
                    return false;
                }
            }
        });

        Caster person;
        person.hands = decidingHere;
        person.keys.listKeys = decidingHere ? std::deque<std::uint32_t>{kDown, kDecide} : std::deque<std::uint32_t>{};
        online.Pump([&] {
            person.Frame();
            if (decidingHere) return;
            // The peer's person: its keyboard shows the next press of the running sync.
            net::PadButtons& pad = peer.game.pads[4];
            pad = {};
            if (!peer.pad->IsSyncActive() || sync >= send.size() || next >= send[sync].size()) return;
            if (++quiet < 10) return;
            quiet = 0;
            const std::uint32_t word = send[sync][next++];
            pad = {word, word, 0, word};
        });

        Run(Game::GameBehaviour::MakeCo<GameWork::CoUseMagic>(kMagma), [&](TestSupport::BoardScene& s) {
            person.keys.scene = std::static_pointer_cast<TestSupport::BoardScene>(s.shared_from_this());
            Game::LoadedBoardCells(s.GetMain()).Set(kX, kY, 10);
            Game::SelectActingPad();
            CRandom::GetInstance()->SetState(kStart);
        });
        TestSupport::FrameWatchdog().RunUntil([&] { return peerDone; }, 300, "the peer's syncs");
        GameHarness::beforeFrame = nullptr;

        play.row = GameWork::Magic::GetInstance().selectResult;
        play.cursorResult = Game::CursorResult;
        play.result = GameWork::UseSteps::MagicEffectResult;
        for (int i = 0; i < 3; ++i) {
            const GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
            play.records.insert(play.records.end(), {p.p.hp, p.p.status[1], p.grudge, p.n_magic, p.magic[0], p.flg});
        }
        play.random = TestSupport::Random();
        EXPECT_FALSE(net::QXMatchingInstance().IsConnectionLost());
        EXPECT_FALSE(online.peer.qx->IsConnectionLost());
        LeaveBoard();
        return play;
    }
};

TEST_F(FieldMagicOnline, APersonsTargetPickLandsOnTheSameRowOnBothMachines) {
    const Play here = Cast(true, {});
    ASSERT_EQ(here.peerSaw.size(), 2u);
    EXPECT_EQ(here.peerSaw[0], (std::vector<std::uint32_t>{kDecide})) << "the cursor's sync";
    EXPECT_EQ(here.peerSaw[1], (std::vector<std::uint32_t>{kDown, kDecide})) << "the list's sync";
    EXPECT_EQ(here.cursorResult, 1) << "the second row: player 2";
    EXPECT_EQ(here.result, 1) << "cast";

    const Play there = Cast(false, here.peerSaw);
    EXPECT_EQ(there.cursorResult, here.cursorResult);
    EXPECT_EQ(there.row, here.row);
    EXPECT_EQ(there.result, here.result);
    EXPECT_EQ(there.records, here.records);
    EXPECT_EQ(there.random.state, here.random.state);
    EXPECT_EQ(there.random.counter, here.random.counter);
}

} // namespace FieldMagicOnlineTestLocal
