// Four computer players play two weeks of the calendar on the generated main board, headless and
// unpaced, through the real turn cycle: every turn within a frame budget, every piece on a square,
// ranks that follow the totals, and the same game record after every turn for the same seed,
// whatever the C library's rand() draws.
#include "game/MilestoneFixture.h"

#include "foundation/records/GameState.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/turn/MainLoop.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest-spi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace MilestoneM1TestLocal {

using Milestone::RunRecord;
using TestSupport::BoardRecord;
using ComType = GameWork::PlayerParam::ComType;

// Frames one turn may take, the day and week end after it included. A computer player's turn of
// the milestone game takes a few hundred (at most about 600 with its walk, fights and village
// visits), and one whose landing event is the castle tournament fights its ten battles in the same
// turn, each up to about 2,000 frames when counters and guards wipe out the blows (one such turn
// took 16,859 frames); a turn that runs out has hung.
constexpr int kTournamentBattles = 10;
constexpr int kTurnBudget = 6000 + kTournamentBattles * 2000;
constexpr int kWeeks = 2;
constexpr int kPlayers = 4;
// The main board's castle, where the pieces start.
constexpr unsigned kStartX = 66, kStartY = 60;

class MilestoneM1Test : public BoardModeTest {
protected:
    // Four computer players of different jobs, levels and behaviours, without pads, on story 1 from
    // the first day of week 1; no planned end.
    static BoardRecord FourComputers(std::int32_t seed) {
        BoardRecord board;
        board.Computer(1, ComType::Cautious, 0)
            .Computer(2, ComType::Normal, 2)
            .Computer(3, ComType::Cautious, 5)
            .Computer(2, ComType::Normal, 7)
            .Story(1)
            .Calendar(1, 0)
            .Seed(seed);
        for (int i = 0; i < kPlayers; ++i) {
            board.Player(i).x = kStartX;
            board.Player(i).y = kStartY;
        }
        return board;
    }

    // Checks every piece against the square kinds of its map: the loaded map's cells for a piece on
    // it, the map file's for the others. Returns the faults, empty when none.
    std::string PiecesOffTheirSquares() {
        const Game::MainLoop* loop = Game::MainLoop::Current();
        const Game::BoardCells loaded = loop ? Game::LoadedBoardCells(loop->GetMain()) : Game::BoardCells{};
        std::ostringstream out;
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
            const GameWork::Param& p = GameWork::GetPlayerParam(i).p;
            const Game::BoardCells* cells = &loaded;
            if (p.map != Game::LoadedMapId) {
                auto& file = m_mapFiles[p.map];
                if (!file) file = std::make_unique<Milestone::MapFile>(p.map);
                cells = &file->Cells();
            }
            if (!cells->Valid()) {
                out << "player " << i << ": map " << p.map << " has no cells; ";
                continue;
            }
            const int kind = cells->At(int(p.cx), int(p.cy));
            if (kind == 0)
                out << "player " << i << " stands at (" << p.cx << ", " << p.cy << ") of map " << p.map
                    << ", a cell of kind 0; ";
        }
        return out.str();
    }

    // Every player's rank is one more than the number of players with a larger total.
    static std::string RanksAgainstTotals() {
        std::ostringstream out;
        const int players = GameWork::GetPlayerCount();
        for (int i = 0; i < players; ++i) {
            const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(i);
            unsigned expected = 1;
            for (int j = 0; j < players; ++j)
                if (GameWork::GetPlayerParam(j).total > pp.total) ++expected;
            if (pp.rank != expected)
                out << "player " << i << " (total " << pp.total << ") has rank " << pp.rank << ", not "
                    << expected << "; ";
        }
        return out.str();
    }

    // Plays the game of FourComputers(seed) with the C library's rand() seeded with cSeed until the
    // first turn of week 1 + kWeeks starts, each turn under the frame budget. With checks, every
    // turn start after the first also checks the pieces' squares and the ranks. Returns false (with
    // failures) when a turn ran out of frames or the board mode did not come.
    bool PlayTwoWeeks(std::int32_t seed, unsigned cSeed, RunRecord& run, bool checks) {
        TurnTest::AutoSlotScope autoSlot;
        UseRecord(FourComputers(seed));
        if (!TestSupport::WaitForLoader()) return false;
        Game::InitVillageTable();
        GameWork::Est& options = GameWork::EstInstance();
        options.m_msgSpeed = GameWork::Est::SpeedFast;
        options.m_moveSpeed = GameWork::Est::SpeedFast;
        options.m_help = GameWork::Est::Off;
        GameWork::PevInstance().m_PlayWeek = 0;
        m_mapFiles.clear();

        TestSupport::MessageRecorder messages;
        Milestone::TurnStarts starts(run);
        std::srand(cSeed);
        if (TurnTest::EnterTurnCycle(1) == nullptr) return false;
        const GameWork::TURN& turn = GameWork::World().turn;
        const auto done = [&] {
            return !run.turns.empty() && run.turns.back().week == 1 + kWeeks && run.turns.back().day == 0;
        };
        // Two weeks of four players, and a margin for turns that pass no day.
        const std::size_t turnLimit = 7 * kWeeks * kPlayers + 2 * kPlayers;
        while (!done()) {
            const std::size_t k = run.turns.size();
            if (k > turnLimit) {
                ADD_FAILURE() << k << " turns have not brought the calendar to week " << 1 + kWeeks
                              << "; it stands at week " << turn.week << ", day " << turn.day;
                return false;
            }
            const std::string what = k == 0 ? std::string("the first turn")
                                            : "the end of turn " + std::to_string(k - 1) + " (week " +
                                                  std::to_string(run.turns.back().week) + ", day " +
                                                  std::to_string(run.turns.back().day) + ", player " +
                                                  std::to_string(run.turns.back().player) + ")";
            if (!TurnTest::Play([&] { return run.turns.size() > k; }, kTurnBudget, what, &messages))
                return false;
            if (checks && k > 0) {
                const std::string squares = PiecesOffTheirSquares();
                EXPECT_EQ(squares, "") << Milestone::DescribeTurn(run.turns, k);
                const std::string ranks = RanksAgainstTotals();
                EXPECT_EQ(ranks, "") << Milestone::DescribeTurn(run.turns, k);
                if (!squares.empty() || !ranks.empty()) return false;
            }
        }
        CRandom::GetInstance()->GetState(run.random);
        EXPECT_EQ(Game::MainLoop::Current()->EndCode(), 0) << "the game has not ended";
        return true;
    }

    std::map<int, std::unique_ptr<Milestone::MapFile>> m_mapFiles;
};

TEST_F(MilestoneM1Test, FourComputerPlayersPlayTwoWeeksWithEveryTurnInItsBudget) {
    RunRecord run;
    ASSERT_TRUE(PlayTwoWeeks(20261214, 1, run, true));
    const GameWork::TURN& turn = GameWork::World().turn;
    EXPECT_EQ(turn.week, 1 + kWeeks);
    EXPECT_EQ(turn.day, 0);
    EXPECT_EQ(run.turns.size(), std::size_t(7 * kWeeks * kPlayers + 1))
        << "every day passed after four turns";
    Milestone::PrintFingerprint("seed 20261214", run);
    EXPECT_EQ(PiecesOffTheirSquares(), "");
    EXPECT_EQ(RanksAgainstTotals(), "");
}

// The two runs share the game's seed, and the C library's rand() is seeded apart: the decoration
// that draws from it must leave the game record alone.
TEST_F(MilestoneM1Test, TwoRunsOfOneSeedGiveTheSameRecordAfterEveryTurnWhateverRandDraws) {
    RunRecord first, second;
    ASSERT_TRUE(PlayTwoWeeks(777, 1, first, false));
    LeaveBoard();
    ASSERT_TRUE(PlayTwoWeeks(777, 4242, second, false));

    Milestone::PrintFingerprint("seed 777, rand 1", first);
    Milestone::PrintFingerprint("seed 777, rand 4242", second);
    EXPECT_EQ(Milestone::FirstDivergence(first, second), "");
    EXPECT_EQ(first.random.state, second.random.state);
    EXPECT_EQ(first.random.counter, second.random.counter);
}

// A turn that never ends: the run stops at the budget and fails with the turn's name, the coroutine
// stacks, the automatic key queue and the last messages.
TEST_F(MilestoneM1Test, ATurnOverItsBudgetFailsWithTheStacksTheKeyQueueAndTheLastMessages) {
    int menus = 0;
    Game::Maker<TurnTest::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope menu(
        Game::Makers::plPlay,
        [&menus, f = Game::Makers::plPlay.Get()](GameWork::Param* param,
                                                 GameWork::PlayerParam* player) -> TurnTest::CoPtr {
            if (++menus != 6) return f(param, player);
            return Game::GameBehaviour::MakeCo<TurnTest::WaitThen>(1 << 30, nullptr);
        });
    RunRecord run;
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        EXPECT_FALSE(PlayTwoWeeks(1, 1, run, true));
    }
    ASSERT_EQ(failures.size(), 1);
    const std::string report = failures.GetTestPartResult(0).message();
    const std::string budget = "after " + std::to_string(kTurnBudget) + " frames";
    for (const char* part : {"the end of turn 5 (week 1, day 1, player 1)", budget.c_str(),
                             "coroutine stacks:", "Game::MainLoop", "TurnTest::WaitThen",
                             "automatic key queue:", "last messages:"})
        EXPECT_NE(report.find(part), std::string::npos) << part << " in\n" << report;
    EXPECT_EQ(run.turns.size(), 6u);
}

} // namespace MilestoneM1TestLocal
