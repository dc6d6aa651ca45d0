// The end of a game through the real turn cycle: the end check after a turn (its verdict, the area
// clearing and the passed turn) and the ending that follows (the gathering, the ending sequence,
// the final ranking, the winner's achievements and the way to the logo).
#include "game/BoardOnlineFixture.h"
#include "game/TurnCycleFixture.h"

#include "foundation/records/GameState.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "game/checks/CoCheckEndGame.h"
#include "game/rules/Fighters.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace GameEndTestLocal {

using TestSupport::BoardRecord;
using TurnTest::CoPtr;
using TurnTest::StepLog;

class GameEnd : public BoardModeTest {};

// These tests start the turn in which a boss has just fallen (in a game it falls within the turn,
// before the end check). With the boss slot empty, the boss check at the turn's start would bring
// the next boss in at once and nothing would end, so it stands aside (BossCheck tests it).
class NoBossCheck {
    Game::Maker<CoPtr()>::Scope m_check{Game::Makers::checkBoss, [] { return TurnTest::Ends(); }};
};

// What the world looks like when the first end check has finished.
struct AfterCheck {
    bool taken = false;
    int verdict = -1;
    int story = 0, event = 0, bsCnt = 0, current = -1;
    int storyComplete = 0;
};

TEST_F(GameEnd, TheEndCheckDecidesByAreaBossGoalAndLength) {
    struct Case {
        const char* what;
        int mapSize, story, event;
        int bossHp, bossDead;
        int players, acting;
        int goalPlayer; // the player standing on (13, 9) (on map 3), -1 none
        // Expected: verdict, story, event, bs_cnt, current player, story-complete flag, god's events.
        int verdict, storyAfter, eventAfter, bsCntAfter, currentAfter, complete, godEvents;
    };
    const std::vector<Case> cases = {
        {"event 0", 0, 0, 0, 0, 0, 2, 0, 1, 0, 0, 0, 3, 0, 0, 0},
        {"a boss with hp", 0, 1, 1, 5, 0, 2, 0, -1, 0, 1, 1, 3, 0, 0, 0},
        {"a boss with status 0 set", 0, 1, 1, 0, 1, 2, 0, -1, 0, 1, 1, 3, 0, 0, 0},
        {"first area, nobody on the goal", 0, 0, 1, 0, 0, 2, 0, -1, 0, 0, 1, 3, 0, 0, 0},
        {"first area cleared", 0, 0, 1, 0, 0, 3, 0, 1, 2, 1, 0, 0, 1, 0, 1},
        {"first area cleared by the last player", 1, 0, 2, 0, 0, 2, 1, 0, 2, 1, 0, 0, 0, 0, 1},
        {"short game over", 0, 1, 1, 0, 0, 2, 0, -1, 1, -1, 1, 3, 0, 0, 0},
        {"middle game, area 3 cleared", 1, 3, 1, 0, 0, 2, 0, -1, 0, 4, 0, 0, 0, 0, 1},
        {"middle game over", 1, 4, 1, 0, 0, 2, 0, -1, 1, -1, 1, 3, 0, 0, 0},
        {"long game, boss event not past 10", 2, 10, 10, 0, 0, 2, 0, -1, 0, 11, 0, 0, 0, 0, 1},
        {"long game over", 2, 10, 11, 0, 0, 2, 0, -1, 1, -1, 11, 3, 0, 1, 0},
        {"unknown length never ends", 3, 1, 1, 0, 0, 2, 0, -1, 0, 2, 0, 0, 0, 0, 1},
    };
    TurnTest::AutoSlotScope autoSlot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRecord board;
        for (int i = 0; i < c.players; ++i)
            board.Computer();
        board.Calendar(1, 2).CurrentPlayer(c.acting);
        if (c.goalPlayer >= 0) {
            board.Player(c.goalPlayer).x = 13;
            board.Player(c.goalPlayer).y = 9;
        }
        UseRecord(board);
        GameWork::TURN& turn = GameWork::World().turn;
        turn.map_size = c.mapSize;
        turn.story = c.story;
        turn.event = c.event;
        turn.bs_cnt = 3;
        if (c.goalPlayer >= 0) GameWork::GetPlayerParam(c.goalPlayer).p.map = 3;
        GameWork::Param& boss = Game::FighterParam(Game::kBossFighter);
        boss.hp = c.bossHp;
        boss.status[0] = c.bossDead;
        Game::StoryCompleteFlag = 0;

        BoardTest::FactoryScope logo(ModeFactories::logo, BoardTest::ProbeFactory());
        NoBossCheck noBossCheck;
        StepLog log;
        AfterCheck after;
        Game::Maker<CoPtr()>::Scope check(Game::Makers::checkEndGame,
                                          [&after, f = Game::Makers::checkEndGame.Get()] {
                                              return Game::GameBehaviour::MakeCo<TurnTest::ThenRun>(f(), [&after] {
                                                  if (after.taken) return;
                                                  const GameWork::TURN& t = GameWork::World().turn;
                                                  after = {true,
                                                           Game::EndCheckResult,
                                                           t.story,
                                                           t.event,
                                                           t.bs_cnt,
                                                           GameWork::World().currentPlayer,
                                                           Game::StoryCompleteFlag};
                                              });
                                          });
        // The area each village-range update was made for (the board's set-up makes the first).
        std::vector<int> rangeAreas;
        Game::Maker<void()>::Scope range(Game::Makers::setAreaVillageRange,
                                         [&rangeAreas, &after, f = Game::Makers::setAreaVillageRange.Get()] {
                                             if (!after.taken) rangeAreas.push_back(GameWork::World().turn.story);
                                             f();
                                         });
        // The fighters whose exit scene the check starts.
        std::vector<const GameWork::Param*> exits;
        Game::Maker<CoPtr(GameWork::Param*)>::Scope bossOut(
            Game::Makers::bossOut, [&exits, f = Game::Makers::bossOut.Get()](GameWork::Param* fighter) {
                exits.push_back(fighter);
                return f(fighter);
            });
        Hold({{5, 0x10}});
        ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
        ASSERT_TRUE(TurnTest::Play([&] { return after.taken; }, 1500, "the first end check"));
        EXPECT_EQ(after.verdict, c.verdict);
        EXPECT_EQ(after.story, c.storyAfter);
        EXPECT_EQ(after.event, c.eventAfter);
        EXPECT_EQ(after.bsCnt, c.bsCntAfter);
        EXPECT_EQ(after.current, c.currentAfter);
        EXPECT_EQ(after.storyComplete, c.complete);
        EXPECT_EQ(log.Count("event 10"), c.godEvents);
        // A cleared area updates the village range for the new one.
        std::vector<int> areas{c.story};
        if (c.godEvents == 1) areas.push_back(c.storyAfter);
        EXPECT_EQ(rangeAreas, areas);
        // The exit scene is the acting player's.
        EXPECT_EQ(exits, c.godEvents == 1 ? std::vector<const GameWork::Param*>{&Game::FighterParam(c.acting)}
                                          : std::vector<const GameWork::Param*>{});
        LeaveBoard();
        Game::StoryCompleteFlag = 0;
    }
}

// The ending as one run records it: the achievements unlocked, the ending sequences started (with
// their final-week flag), the winner row when the final ranking starts.
struct EndingRun {
    std::vector<int> achievements;
    std::vector<int> sequences;
    int winnerRow = -2;
    // The game flags (skip bits aside) when the ending sequence starts.
    std::uint32_t flagsAtSequence = 0;
};

// Plays the record from the current player's turn to the logo, recording the ending.
class EndingRecorder {
public:
    EndingRecorder()
        : m_unlock(Game::Makers::unlockAchievement,
                   [this, f = Game::Makers::unlockAchievement.Get()](int n) {
                       run.achievements.push_back(n);
                       f(n);
                   }),
          // The ceremony stands aside: its village money and awards would move the winner's lead,
          // and the achievements are worked out on the records as the test sets them.
          m_sequence(Game::Makers::endingMain,
                     [this](int finalWeek) {
                         run.sequences.push_back(finalWeek);
                         run.flagsAtSequence = Game::GameFlags & ~Game::Flag::kSkipBits;
                         if (duringSequence) duringSequence();
                         return TurnTest::Ends();
                     }),
          m_event(Game::Makers::boardEvent, [this, f = Game::Makers::boardEvent.Get()](int n) {
              if (n == 0 && !run.sequences.empty() && Game::MainLoop::Current())
                  run.winnerRow = Game::MainLoop::Current()->WinnerRow();
              return f(n);
          }) {}

    EndingRun run;
    // What the ending sequence changes in the records (the ceremony pays money, for one).
    std::function<void()> duringSequence;

private:
    Game::Maker<void(int)>::Scope m_unlock;
    Game::Maker<CoPtr(int)>::Scope m_sequence;
    Game::Maker<CoPtr(int)>::Scope m_event;
};

TEST_F(GameEnd, TheEndingGrantsTheWinnersAchievementsByTheirRules) {
    struct Case {
        const char* what;
        std::function<void(BoardRecord&)> build; // player 0 is the human who plays the last turn
        std::function<void()> adjust;            // on the current record
        std::vector<int> achievements;
        int winnerRow;
        bool gathering;
        std::function<void()> ceremony = nullptr; // money the ending sequence pays
    };
    const auto money = [](int player, int amount, int savings = 0) {
        GameWork::GetPlayerParam(player).p.money = amount;
        GameWork::GetPlayerParam(player).savings = savings;
    };
    const std::vector<Case> cases = {
        {"every threshold reached",
         [](BoardRecord& b) { b.Human(4, 2).Computer(); },
         [&] {
             GameWork::World().gameLevel = 2;
             GameWork::World().turn.week = 199;
             money(0, 1000000, 9000000);
         },
         {11, 17, 21, 29, 30, 31, 43},
         0,
         true},
        {"every threshold just missed",
         [](BoardRecord& b) { b.Human(4, 0).Computer(); },
         [&] {
             GameWork::World().gameLevel = 1;
             GameWork::World().turn.week = 198;
             money(0, 999999, 8999999);
         },
         {11, 13},
         0,
         true},
        {"a lead of exactly 10000",
         [](BoardRecord& b) { b.Human(4, 5).Computer().Computer(); },
         [&] {
             money(0, 20000);
             money(1, 10000);
             money(2, 5000);
         },
         {11, 16, 42},
         0,
         true},
        {"a lead of 10001",
         [](BoardRecord& b) { b.Human(4, 7).Computer(); },
         [&] {
             money(0, 20001);
             money(1, 10000);
         },
         {11, 20},
         0,
         true},
        {"a winner who was once a computer",
         [](BoardRecord& b) { b.Human(4, 0).Computer(); },
         [&] {
             GameWork::GetPlayerParam(0).becameCom = true;
             money(0, 2000000, 9000000);
         },
         {11},
         0,
         true},
        {"one player, no second place",
         [](BoardRecord& b) { b.Human(4, 0); },
         [&] { money(0, 2000000); },
         {11, 13, 30},
         0,
         true},
        {"a traitor: ending B without the gathering",
         [](BoardRecord& b) { b.Human(4, 1).Computer(); },
         [&] {
             GameWork::GetPlayerParam(1).flg |= 0x200;
             money(0, 100);
         },
         {12, 14, 42},
         0,
         false},
        {"a computer in first place",
         [](BoardRecord& b) { b.Human(4, 0).Computer(); },
         [&] { money(1, 5000); },
         {11},
         1,
         true},
        {"the ceremony's money decides the places",
         [](BoardRecord& b) { b.Human(4, 6).Computer(); },
         [&] {
             money(0, 100);
             money(1, 5000);
         },
         {11, 19, 42},
         0,
         true,
         [] { GameWork::GetPlayerParam(0).p.money += 10000; }},
        {"the devil wins as his own character",
         [](BoardRecord& b) { b.Human(4, 0).Computer(); },
         [&] {
             GameWork::PlayerParam& devil = GameWork::GetPlayerParam(0);
             devil.w_type = 3;
             devil.p.type = 8;
             money(0, 100);
         },
         {11, 15, 42},
         0,
         true},
    };
    TurnTest::AutoSlotScope autoSlot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRecord board;
        c.build(board);
        board.Calendar(1, 2);
        UseRecord(board);
        GameWork::TURN& turn = GameWork::World().turn;
        // The final boss has fallen: the check after player 0's turn ends the long game.
        turn.map_size = 2;
        turn.story = 10;
        turn.event = 11;
        GameWork::World().gameLevel = 0;
        c.adjust();
        const int week = turn.week;
        Game::StoryCompleteFlag = 0;

        BoardTest::FactoryScope logo(ModeFactories::logo, BoardTest::ProbeFactory());
        NoBossCheck noBossCheck;
        StepLog log;
        EndingRecorder ending;
        ending.duringSequence = c.ceremony;
        Hold({{4, 0x10}, {5, 0x10}});
        ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
        ASSERT_TRUE(TurnTest::Play([] { return BoardTest::InMode(typeid(BoardTest::ProbeMode)); }, 20000,
                                   "the logo after the ending"));
        EXPECT_EQ(ending.run.achievements, c.achievements);
        EXPECT_EQ(ending.run.winnerRow, c.winnerRow);
        EXPECT_EQ(log.Has("playerIn 1"), c.gathering);
        EXPECT_EQ(ending.run.sequences, std::vector<int>{0});
        EXPECT_EQ(ending.run.flagsAtSequence, Game::Flag::kWaitingForInput)
            << "the game flags are reset with bit 0x20 set for the ending";
        EXPECT_EQ(log.Count("event 0"), 1) << "the final ranking";
        EXPECT_EQ(GameWork::World().turn.week, week + 1);
        EXPECT_EQ(Game::StoryCompleteFlag, 0);
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
            EXPECT_EQ(GameWork::GetPlayerParam(i).p.type == 8, false);
        LeaveBoard();
    }
}

TEST_F(GameEnd, EndingAtThePlannedWeekGathersEvenWithATraitorAndMakesPaddedComputersHuman) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    board.Computer().Computer().Calendar(4, 6);
    board.Player(1).padSlot = 0; // a human whom the computer stood in for
    UseRecord(board);
    GameWork::PevInstance().m_PlayWeek = 4;
    GameWork::GetPlayerParam(0).flg |= 0x200 | 0x2;
    GameWork::GetPlayerParam(0).p.money = 500;
    Game::StoryCompleteFlag = 0;
    BoardTest::FactoryScope logo(ModeFactories::logo, BoardTest::ProbeFactory());
    StepLog log;
    log.onEvent50 = [] { Game::EndAtPlannedWeek = 1; };
    EndingRecorder ending;
    Hold({{5, 0x10}});
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play([] { return BoardTest::InMode(typeid(BoardTest::ProbeMode)); }, 20000,
                               "the logo after the ending"));
    EXPECT_EQ(log.Count("playerIn 1"), 1);
    EXPECT_EQ(ending.run.sequences, std::vector<int>{1});
    EXPECT_EQ(ending.run.winnerRow, 0);
    EXPECT_TRUE(ending.run.achievements.empty()) << "a computer winner and no story completed";
    EXPECT_EQ(GameWork::GetPlayerParam(0).flg & 0x2, 0u);
    EXPECT_EQ(GameWork::GetPlayerParam(0).com, 1u) << "no pad: stays a computer";
    EXPECT_EQ(GameWork::GetPlayerParam(1).com, 0u) << "a pad: human again";
    EXPECT_EQ(GameWork::World().turn.week, 5);
}

} // namespace GameEndTestLocal

namespace GameEndTestLocal {

using BoardTest::OnlineBoard;

// Online, this machine (the room's owner) earns 34 when a new game starts and 36 when a loaded one
// does; offline neither comes.
TEST_F(GameEnd, TheOnlineStartAchievementsFollowTheGameModeAndTheRoom) {
    struct Case {
        int gameMode;
        bool online;
        std::vector<int> achievements;
    };
    for (const Case& c : std::vector<Case>{{0, true, {34}}, {1, true, {36}}, {0, false, {}}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.gameMode << (c.online ? " online" : " offline"));
        std::optional<OnlineBoard> online;
        BoardRecord board;
        if (c.online) {
            online.emplace();
            ASSERT_TRUE(online->Grouped());
            board = online->Record();
            online->Pump();
        } else {
            board.Computer().Computer();
        }
        UseRecord(board);
        BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
        StepLog log;
        // The opening's introductions wait for the local human's keys; the achievements come first.
        Game::Maker<CoPtr(int, int)>::Scope opening(Game::Makers::playerIn,
                                                    [](int, int) { return TurnTest::Ends(); });
        std::vector<int> unlocked;
        Game::Maker<void(int)>::Scope unlock(Game::Makers::unlockAchievement,
                                             [&unlocked](int n) { unlocked.push_back(n); });
        ASSERT_NE(TurnTest::EnterTurnCycle(c.gameMode), nullptr);
        ASSERT_TRUE(TurnTest::Play([&] { return log.Has("init 0 0"); }, 300, "the first turn"));
        EXPECT_EQ(unlocked, c.achievements);
        LeaveBoard();
        record.reset();
    }
}

// Online, the ending waits at a barrier for the other machine, lets the members go, leaves the room
// and grants the end achievements only for this machine's own player in first place.
TEST_F(GameEnd, OnlineTheEndingPassesTheBarrierLeavesTheRoomAndRewardsOnlyTheLocalWinner) {
    struct Case {
        const char* what;
        int localMoney, peerMoney;
        int winnerRow;
        std::vector<int> achievements; // 36: a loaded online game
    };
    for (const Case& c : std::vector<Case>{{"this machine's player first", 300, 100, 0, {36, 11, 13, 42}},
                                           {"the other machine's player first", 100, 300, -1, {36}}}) {
        SCOPED_TRACE(c.what);
        OnlineBoard online;
        ASSERT_TRUE(online.Grouped());
        BoardRecord board = online.Record();
        board.Calendar(1, 2);
        UseRecord(board);
        GameWork::TURN& turn = GameWork::World().turn;
        turn.map_size = 2;
        turn.story = 10;
        turn.event = 11;
        GameWork::GetPlayerParam(0).p.money = c.localMoney;
        GameWork::GetPlayerParam(1).p.money = c.peerMoney;
        Game::StoryCompleteFlag = 0;
        // The other machine meets every barrier of the game.
        net::QXMatching& peer = *online.peer.qx;
        const auto peerScript = online.peer.script;
        int peerBarriers = 0;
        bool peerLeft = false;
        // The local human reads every message (the pad is held here: Hold would replace the pump).
        online.Pump([&] {
            for (const int slot : {4, 5}) {
                Gamepad::Words& words = GamepadInstance().Slot(slot);
                words.hold = words.trigger = words.repeat = 0x10;
            }
            if (!peerScript->Empty() || !peer.IsInGroup()) return;
            // The peer waits in each barrier before the game comes to it; once the members may go,
            // the barrier it has just passed was the ending's, and the other machine leaves.
            if (GameWork::GetPlayerParam(1).memberState == 1) {
                peerLeft = true;
                peer.LeaveGroupAll(peerScript);
                return;
            }
            if (net::SyncWait(peerScript, peer)) ++peerBarriers;
        });
        BoardTest::FactoryScope logo(ModeFactories::logo, BoardTest::ProbeFactory());
        NoBossCheck noBossCheck;
        StepLog log;
        EndingRecorder ending;
        ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
        ASSERT_TRUE(TurnTest::Play([] { return BoardTest::InMode(typeid(BoardTest::ProbeMode)); }, 20000,
                                   "the logo after the ending"))
            << peerBarriers << " barriers at the peer, its sequence " << peer.GetSequences().barrier
            << ", the game's " << net::QXMatchingInstance().GetSequences().barrier;
        EXPECT_EQ(ending.run.winnerRow, c.winnerRow);
        EXPECT_EQ(ending.run.achievements, c.achievements);
        EXPECT_EQ(Game::StoryCompleteFlag, 0) << "nothing of this game is left for the next";
        EXPECT_FALSE(net::QXMatchingInstance().IsInGroup()) << "the room is left";
        EXPECT_EQ(GameWork::GetPlayerParam(0).memberState, 1);
        EXPECT_EQ(GameWork::GetPlayerParam(1).memberState, -1)
            << "an expected departure, not an abandoned game";
        EXPECT_TRUE(peerLeft);
        EXPECT_EQ(peer.GetSequences().barrier, net::QXMatchingInstance().GetSequences().barrier);
        LeaveBoard();
        record.reset();
    }
}

} // namespace GameEndTestLocal
