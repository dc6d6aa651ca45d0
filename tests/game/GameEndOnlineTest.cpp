// The end of an online game on the board game's machine beside a loopback peer, with the shipped
// ceremony and final ranking: the ceremony's barrier and the ending's, the departure marks and the
// room left, in either seat (room owner or member) and with or without a human at this machine.
#include "game/BoardOnlineFixture.h"
#include "game/TurnCycleFixture.h"

#include "battle/present/BattleModels.h"
#include "event/ranking/RankingWork.h"
#include "foundation/records/WorldRecord.h"
#include "game/checks/CoCheckEndGame.h"
#include "framework/script/Behaviour.h"
#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "net/SyncWait.h"
#include "support/TempDir.h"

#include <optional>
#include <string>
#include <vector>

namespace GameEndOnlineTestLocal {

using BoardTest::OnlineBoard;
using TestSupport::BoardRecord;
using TurnTest::CoPtr;
using TurnTest::StepLog;

class GameEndOnline : public BoardModeTest {};

// What one machine's end of the game showed.
struct EndRun {
    bool logo = false;
    bool ceremony = false;     // the ending's scene ran
    bool finalRanking = false; // the ranking that ran was the final one
    int peerBarriers = 0;
    bool peerLeft = false;
    std::int32_t gameBarrierSequence = -1, peerBarrierSequence = -2;
    std::vector<int> achievements;
    std::array<int, 2> memberStates{};
    bool inGroup = true;
};

// Plays one turn of a game whose end check ends it, then the whole ending to the logo. The keyboard
// (slot 4) acknowledges every message and leaves the final ranking from its history page; the peer
// meets every barrier of the game and leaves the room once the members may go.
EndRun PlayToTheLogo(OnlineBoard& online) {
    EndRun run;
    GameWork::TURN& turn = GameWork::World().turn;
    turn.map_size = 2;
    turn.story = 10;
    turn.event = 11;
    Game::StoryCompleteFlag = 0;
    Event::RankWork = Event::RankingWork{};
    net::QXMatching& peer = *online.peer.qx;
    const auto peerScript = online.peer.script;
    int frame = 0;
    online.Pump([&] {
        Gamepad::Words& keys = GamepadInstance().Slot(4);
        keys = Gamepad::Words{};
        // In the final ranking switch and leave together: the net-worth page takes the switch,
        // the history page the leave.
        if (++frame % 2 == 0) keys.hold = keys.trigger = keys.repeat = Event::RankWork.finalRanking ? 0x30u : 0x10u;
        run.ceremony = run.ceremony || Battle::EndingSceneFlag;
        if (!peerScript->Empty() || !peer.IsInGroup()) return;
        // Once the members may go, the barrier the peer has just passed was the ending's last.
        if (GameWork::GetPlayerParam(1).memberState == 1) {
            run.peerLeft = true;
            peer.LeaveGroupAll(peerScript);
            return;
        }
        if (net::SyncWait(peerScript, peer)) ++run.peerBarriers;
    });
    BoardTest::FactoryScope logo(ModeFactories::logo, BoardTest::ProbeFactory());
    const auto shippedEvent = Game::Makers::boardEvent.Get();
    // The turn starts just after the final boss has fallen (in a game it falls within the turn).
    // With the boss slot empty, the boss check at the turn's start would bring area 10's boss in
    // again and the game would not end, so it stands aside (BossCheck tests it).
    Game::Maker<CoPtr()>::Scope noBossCheck(Game::Makers::checkBoss, [] { return TurnTest::Ends(); });
    StepLog log;
    // The real final ranking instead of the log's stand-in for events.
    Game::Maker<CoPtr(int)>::Scope event(Game::Makers::boardEvent, shippedEvent);
    Game::Maker<void(int)>::Scope unlock(Game::Makers::unlockAchievement,
                                         [&run](int n) { run.achievements.push_back(n); });
    if (!TurnTest::EnterTurnCycle(1)) return run;
    run.logo = TurnTest::Play([] { return BoardTest::InMode(typeid(BoardTest::ProbeMode)); }, 30000,
                              "the logo after the ending");
    run.finalRanking = Event::RankWork.finalRanking;
    run.gameBarrierSequence = net::QXMatchingInstance().GetSequences().barrier;
    run.peerBarrierSequence = peer.GetSequences().barrier;
    run.inGroup = net::QXMatchingInstance().IsInGroup();
    for (int p = 0; p < 2; ++p)
        run.memberStates[p] = GameWork::GetPlayerParam(p).memberState;
    return run;
}

TEST_F(GameEndOnline, BothSeatsPassTheCeremonyAndTheEndingBarriersLeaveTheRoomAndReachTheLogo) {
    struct Case {
        const char* what;
        bool gameOwnsRoom;
        bool localHuman;
    };
    for (const Case& c : std::vector<Case>{{"room owner with a human", true, true},
                                           {"member with a human", false, true},
                                           {"room owner without a human", true, false},
                                           {"member without a human", false, false}}) {
        SCOPED_TRACE(c.what);
        OnlineBoard online(c.gameOwnsRoom);
        ASSERT_TRUE(online.Grouped());
        BoardRecord board = online.Record();
        if (!c.localHuman) board.Player(0).com = 1, board.Player(0).padSlot = -1;
        board.Calendar(1, 2);
        UseRecord(board);
        GameWork::GetPlayerParam(0).p.money = 300;
        GameWork::GetPlayerParam(1).p.money = 100;
        const EndRun run = PlayToTheLogo(online);
        EXPECT_TRUE(run.logo);
        EXPECT_TRUE(run.ceremony);
        EXPECT_TRUE(run.finalRanking);
        EXPECT_TRUE(run.peerLeft);
        EXPECT_FALSE(run.inGroup) << "the room is left";
        EXPECT_EQ(run.memberStates[0], 1);
        // The other machine's departure is expected (1) or already seen (-1): the game is not abandoned.
        EXPECT_NE(run.memberStates[1], 0);
        EXPECT_EQ(run.gameBarrierSequence, run.peerBarrierSequence) << run.peerBarriers << " barriers at the peer";
        LeaveBoard();
        record.reset();
    }
}

// The room's member (this machine, seated after the peer that made the room) earns 35 when a new
// game starts and 36 when a loaded one does.
TEST_F(GameEndOnline, TheMembersMachineEarnsTheMemberAchievementForANewGame) {
    for (const auto& [gameMode, achievement] : std::vector<std::pair<int, int>>{{0, 35}, {1, 36}}) {
        SCOPED_TRACE(testing::Message() << "mode " << gameMode);
        OnlineBoard online(false);
        ASSERT_TRUE(online.Grouped());
        UseRecord(online.Record());
        online.Pump();
        BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
        StepLog log;
        Game::Maker<CoPtr(int, int)>::Scope opening(Game::Makers::playerIn,
                                                    [](int, int) { return TurnTest::Ends(); });
        std::vector<int> unlocked;
        Game::Maker<void(int)>::Scope unlock(Game::Makers::unlockAchievement,
                                             [&unlocked](int n) { unlocked.push_back(n); });
        ASSERT_NE(TurnTest::EnterTurnCycle(gameMode), nullptr);
        ASSERT_TRUE(TurnTest::Play([&] { return log.Has("init 0 0"); }, 300, "the first turn"));
        EXPECT_EQ(unlocked, std::vector<int>{achievement});
        LeaveBoard();
        record.reset();
    }
}

// An achievement for a player, as the turn cycle, the roulette and the fights grant them: only a
// human player who plays at this machine earns it, whichever machine owns the room.
TEST_F(GameEndOnline, AnAchievementForAPlayerGoesOnlyToAHumanAtThisMachine) {
    for (const bool gameOwnsRoom : {true, false}) {
        SCOPED_TRACE(gameOwnsRoom ? "room owner" : "member");
        OnlineBoard online(gameOwnsRoom);
        ASSERT_TRUE(online.Grouped());
        BoardRecord board = online.Record();
        board.Computer();
        board.Player(2).netPlayerId = online.SelfId(); // a computer player of this machine
        UseRecord(board);
        TestSupport::TempDir dir;
        std::vector<bool> granted;
        for (int player = 0; player < 3; ++player) {
            AchievementStore store(dir.Path() / ("player" + std::to_string(player) + ".txt"));
            UnlockAchievementForPlayer(store, player, 32);
            bool achieved = false;
            store.GetAchievement(AchievementIds[32], achieved);
            granted.push_back(achieved);
        }
        EXPECT_EQ(granted, (std::vector<bool>{true, false, false}));
        record.reset();
    }
}

} // namespace GameEndOnlineTestLocal
