#include "game/BoardOnlineFixture.h"
#include "game/TurnCycleFixture.h"

#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "net/QXMatching.h"
#include "net/SyncWait.h"
#include "support/InputModeScope.h"

#include <map>
#include <set>

namespace ReturnHumanTestLocal {

using TestSupport::BoardRecord;
using TestSupport::FrameWatchdog;
using TurnTest::StepLog;

// A command menu that stays open for some passes, so that the hint can be seen and answered.
Game::Maker<TurnTest::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope SlowMenu(int passes) {
    return {Game::Makers::plPlay, [passes](GameWork::Param*, GameWork::PlayerParam*) {
                return Game::GameBehaviour::MakeCo<TurnTest::WaitThen>(passes, [] { Game::TurnOutcome = 0; });
            }};
}

TEST_F(ReturnHumanTest, OnlyAHumanHandedToTheComputerSeesTheHintAndTheButtonMakesItHumanAtItsNextTurn) {
    BoardRecord board;
    board.Human(4).Computer().Human(0).Calendar(1, 1);
    board.Player(0).com = 1; // handed to the computer in the settings
    board.Player(2).com = 1;
    board.Player(2).status[29] = 0; // under player 0's control
    UseRecord(board);
    GameWork::GetPlayerParam(0).becameCom = true;
    auto menu = SlowMenu(8);
    StepLog log;
    // Per player, the hints shown at the frame ends, in order without repeats.
    std::map<int, std::vector<int>> shown;
    bool press = false;
    GameHarness::beforeFrame = [&] {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        // After the request, the human reads the turn message.
        words.hold = words.trigger = press ? 0x8000u : 0x10u;
    };
    Game::MainLoop* loop = TurnTest::EnterTurnCycle(1);
    ASSERT_NE(loop, nullptr);
    const auto watch = [&] {
        const int p = loop->HintPlayer();
        const int hint = loop->ShownHint();
        if (p >= 0 && hint >= 0 && (shown[p].empty() || shown[p].back() != hint)) shown[p].push_back(hint);
        // The button is pressed once the invitation has been seen, for a few frames.
        if (p == 0 && hint == 0) press = true;
        return log.Has("init 0 2");
    };
    ASSERT_TRUE(TurnTest::Play(watch, 1500, "player 0's next turn"));
    press = false;
    EXPECT_EQ(shown[0], (std::vector<int>{0, 1})) << "the invitation, then the confirmation";
    EXPECT_TRUE(shown[1].empty()) << "a computer player from the setup has no pad";
    EXPECT_TRUE(shown[2].empty()) << "a controlled player";
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    EXPECT_EQ(player.com, 0u) << "human again at the next turn start";
    EXPECT_FALSE(player.return_human);
    EXPECT_TRUE(player.becameCom);
    ASSERT_TRUE(
        TurnTest::Play([&] { return log.Has("end") && log.entries.back() == "end"; }, 300, "the human turn"));
    EXPECT_EQ(loop->HintPlayer(), -1);
}

// ---- Online: the request travels with the hand-back ----

class OnlineHandBack {
public:
    explicit OnlineHandBack(BoardTest::OnlineBoard& online) : m_online(online) {
        // The peer's own record of the game: the same two players.
        peerRecord = std::make_unique<GameWork::GameState>();
        for (const std::uint64_t id : {online.SelfId(), online.peer.Id()})
            peerRecord->players.emplace_back().m_param.netPlayerId = id;
        auto& game = online.peer.game;
        game.players = {NetTest::FakePlayer{online.SelfId(), 6}, NetTest::FakePlayer{online.peer.Id(), 4}};
        game.inBoardGame = true;
    }
    GameWork::PlayerParam& PeerPlayer(int i) { return peerRecord->players[std::size_t(i)].m_param; }
    // The peer passes the barriers of the boss check and of the game's turn, then waits for the
    // hand-back of player p.
    void PeerFollowsTurn(int p) {
        auto& peer = m_online.peer;
        auto step = std::make_shared<int>(0);
        peer.Run([this, &peer, step, p] {
            while (*step < 2) {
                ++*step;
                if (net::SyncWait(peer.script, *peer.qx)) return true;
            }
            if (*step == 2) {
                *step = 3;
                if (Game::MainLoop::SyncReturnHuman(peer.script, PeerPlayer(p), *peer.qx)) return true;
            }
            handedBack = true;
            return false;
        });
    }
    std::unique_ptr<GameWork::GameState> peerRecord;
    bool handedBack = false;

private:
    BoardTest::OnlineBoard& m_online;
};

TEST_F(ReturnHumanTest, OnlineTheRequestReachesTheOtherMachineWithTheHandBack) {
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    BoardRecord board = online.Record().VillainWaits();
    board.Player(0).com = 1; // this machine's player, handed to the computer
    UseRecord(board);
    OnlineHandBack peer(online);
    auto menu = SlowMenu(8);
    StepLog log;
    bool press = false;
    online.Pump([&] {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words.hold = words.trigger = press ? 0x8000u : 0u;
    });
    peer.PeerFollowsTurn(0);
    Game::MainLoop* loop = TurnTest::EnterTurnCycle(1);
    ASSERT_NE(loop, nullptr);
    ASSERT_TRUE(TurnTest::Play(
        [&] {
            if (loop->HintPlayer() == 0 && loop->ShownHint() == 0) press = true;
            return peer.handedBack && log.Has("end");
        },
        600, "the hand-back of player 0's turn"));
    EXPECT_TRUE(GameWork::GetPlayerParam(0).return_human);
    EXPECT_TRUE(peer.PeerPlayer(0).return_human) << "both records agree";
    EXPECT_FALSE(net::QXMatchingInstance().IsConnectionLost());
}

TEST_F(ReturnHumanTest, OnlineTheOtherMachinesRequestIsTakenAndAStrangersSignalEndsTheConnection) {
    for (const bool stranger : {false, true}) {
        // The return to the title takes every pad while its message shows, and the test leaves the
        // board before the message is read; the title the game goes to sets its own mode, but the
        // test's mode that stands in for it does not.
        TestSupport::InputModeScope inputMode;
        BoardTest::OnlineBoard online;
        ASSERT_TRUE(online.Grouped());
        BoardRecord board = online.Record().VillainWaits();
        // Player 0 plays on the peer's machine (or, for the stranger case, on a machine the peer is not).
        board.Player(0).netPlayerId = stranger ? 777 : online.peer.Id();
        board.Player(0).com = 1;
        board.Player(0).padSlot = 6;
        board.Player(1).netPlayerId = online.SelfId();
        board.Player(1).padSlot = 4;
        UseRecord(board);
        OnlineHandBack peer(online);
        // The peer passes the turn's barrier only: the menu moves at once, without its own barrier.
        auto menu = SlowMenu(0);
        online.peer.game.players = {NetTest::FakePlayer{stranger ? 777u : online.peer.Id(), 4},
                                    NetTest::FakePlayer{online.SelfId(), 6}};
        StepLog log;
        online.Pump();
        // The peer passes the barriers of the boss check and of the turn, then sends the request and
        // the end of the hand-back.
        auto& p = online.peer;
        auto step = std::make_shared<int>(0);
        p.Run([&p, step] {
            while (*step < 2) {
                ++*step;
                if (net::SyncWait(p.script, *p.qx)) return true;
            }
            const std::uint8_t request = 1;
            p.qx->PostData(Game::MainLoop::kReturnHumanKind, &request, 1, [](net::RoomResult) {});
            p.qx->PostSignal(Game::MainLoop::kHandBackEndKind, [](net::RoomResult) {});
            return false;
        });
        ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
        if (!stranger) {
            ASSERT_TRUE(TurnTest::Play([&] { return log.Has("end"); }, 600, "the end check"));
            EXPECT_TRUE(GameWork::GetPlayerParam(0).return_human);
            EXPECT_FALSE(net::QXMatchingInstance().IsConnectionLost());
        } else {
            BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
            bool lost = false;
            ASSERT_TRUE(TurnTest::Play(
                [&] {
                    lost = lost || net::QXMatchingInstance().IsConnectionLost() ||
                           net::QXMatchingInstance().IsGoingToTitle();
                    return lost;
                },
                600, "the lost connection"));
            EXPECT_FALSE(log.Has("end")) << "the turn does not go on";
            EXPECT_FALSE(GameWork::GetPlayerParam(0).return_human);
        }
        LeaveBoard();
    }
}

TEST_F(ReturnHumanTest, OfflineOrForAPlayerOfNoMachineThereIsNoExchange) {
    UseRecord(BoardRecord().Human(4));
    auto stack = std::make_shared<net::CoroutineStack>();
    GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    player.netPlayerId = 55;
    EXPECT_FALSE(Game::MainLoop::SyncReturnHuman(stack, player));
    EXPECT_TRUE(stack->Empty());
}

} // namespace ReturnHumanTestLocal
