// The slowest frame of a computer player's waypoint search on the generated main board. Four
// computer players start on different squares of the first continent and play their turns through
// the real turn cycle on the null devices. After each roll the plan of the walk is given one goal
// whose target is a shop on another continent, out of reach of any roll: the destination search of
// the roll finds nothing for it, and the waypoint search runs its backward searches from that shop
// at every distance up to the board's limit without finding a waypoint. The pieces move on after
// each turn, so each search starts from another square; the goals take turns among four far shops.
//
// The reported time is the wall time of the slowest frame among the frames in which a waypoint
// search ran (the whole frame of the loop: the search and everything else of that frame), the
// slowest of one run of kWaypointFrames searches, averaged over three runs; "searches" counts the
// searches measured in a run. The slowest frame by the main thread's processor time ("cpu_ms") is
// reported beside it: on a loaded machine the wall time of a single frame mostly shows when the
// thread was held up.
#include "foundation/core/GameGlobals.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/Pev.h"
#include "foundation/records/Player.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "random/CRandom.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuSteps.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "gamework/cpu/Cpu.h"
#include "gamework/cpu/CpuGoal.h"
#include "gamework/cpu/CpuWork.h"

#include "BenchChild.h"
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <time.h>

#ifndef MASU_BUILD_DIR
#define MASU_BUILD_DIR "."
#endif

namespace {

constexpr int kWaypointFrames = 24;
// Turns and frames the run may take before it stops with what it has measured.
constexpr int kTurnLimit = 120;
constexpr int kFrameLimit = 400000;
// A waypoint result CpChkWu never leaves: set before the plan of the walk, it tells whether the
// waypoint search ran.
constexpr int kNoSearch = -2;

// The castle, the bank, the inn and the item shop of the first continent.
constexpr std::array<std::array<unsigned, 2>, 4> kStartSquares{{{66, 60}, {67, 53}, {57, 63}, {74, 60}}};
// Shops on the far continents 5-8 (the shop number is the goal's param).
constexpr std::array<GameWork::CpuGoal, 4> kFarGoals{{{GameWork::kGoalBuyArms, 6},
                                                      {GameWork::kGoalBuyBattleMagic, 7},
                                                      {GameWork::kGoalBuyArms, 5},
                                                      {GameWork::kGoalBuyBattleMagic, 8}}};

void SetUpFourComputers() {
    GameWork::GameState& state = GameWork::CurrentState();
    state.players.clear();
    const int jobs[4] = {0, 2, 5, 7};
    for (int i = 0; i < 4; ++i) {
        GameWork::Player player(jobs[i], 0);
        GameWork::PlayerParam& pp = player.m_param;
        pp.com = pp.p_com = 2;
        pp.comType = GameWork::PlayerParam::ComType::Normal;
        pp.pad_slot = -1;
        pp.p.status = {};
        pp.p.status[29] = -1;
        pp.p.cx = kStartSquares[static_cast<std::size_t>(i)][0];
        pp.p.cy = kStartSquares[static_cast<std::size_t>(i)][1];
        state.players.push_back(player);
    }
    Bench::SetUpComputerWorld(state, 20261215);
}

struct Figures {
    double slowest = -1; // seconds
    double searches = 0;
    double slowestCpu = -1; // seconds of the main thread's processor time
};

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The child: the slowest waypoint frame of one run.
Figures RunSearches() {
    Figures figures;
    if (!Bench::StartLoadedGame(true)) return figures;
    const std::string folder = std::string(MASU_BUILD_DIR) + "/bench-saves/" + std::to_string(getpid()) + "/";
    {
        SaveData::Service::RootScope saves(folder);
        SetUpFourComputers();
        GameWork::Cpu& cpu = GameWork::Cpu::GetInstance();
        int turns = 0, searches = 0;
        bool planning = false;
        Game::Maker<Game::Makers::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope countTurns(
            Game::Makers::initTurn,
            [&turns, f = Game::Makers::initTurn.Get()](GameWork::Param* a, GameWork::PlayerParam* b) {
                ++turns;
                return f(a, b);
            });
        // The plan of the walk with no target chosen before the roll and one far goal.
        Game::Maker<Game::MenuSteps::CoPtr(int)>::Scope farGoal(
            Game::MenuSteps::cpuThinking2,
            [&cpu, &searches, &planning, f = Game::MenuSteps::cpuThinking2.Get()](int roll) {
                GameWork::CpuWork& work = GameWork::Cpu::Work();
                work.targetX = work.targetY = -1;
                work.goals.Clear();
                work.goals.Append(kFarGoals[static_cast<std::size_t>(searches) % kFarGoals.size()]);
                cpu.waypointResult = kNoSearch;
                planning = true;
                return f(roll);
            });
        int frames = 0, planTurn = 0;
        double slowestOfPlan = 0, slowestCpuOfPlan = 0;
        while (searches < kWaypointFrames && turns <= kTurnLimit && frames < kFrameLimit) {
            if (turns == 0 && !ModeManager::GetInstance().IsSwitchPending() && !Game::GameMain::Current())
                ChangeModeToGameMain(1);
            const bool wasPlanning = planning;
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = ThreadSeconds();
            ++frames;
            GameHarness::Frame();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            const double cpuSeconds = ThreadSeconds() - c0;
            if (!planning) continue;
            if (!wasPlanning) {
                planTurn = turns;
                slowestOfPlan = slowestCpuOfPlan = 0;
            }
            slowestOfPlan = std::max(slowestOfPlan, seconds);
            slowestCpuOfPlan = std::max(slowestCpuOfPlan, cpuSeconds);
            if (cpu.waypointResult != kNoSearch) {
                figures.slowest = std::max(figures.slowest, slowestOfPlan);
                figures.slowestCpu = std::max(figures.slowestCpu, slowestCpuOfPlan);
                ++searches;
                planning = false;
            } else if (turns != planTurn) {
                planning = false; // the plan ended without a waypoint search
            }
        }
        figures.searches = searches;
        SaveData::Service::Instance().Finish();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::remove(std::string(MASU_BUILD_DIR) + "/bench-saves", ec); // when no other run uses it
    return figures;
}

const bool s_child = [] {
    if (!std::getenv("MASU_BENCH_WAYPOINT")) return false;
    benchmark::RegisterBenchmark("CpuWaypointChild", [](benchmark::State& state) {
        for (auto _ : state)
            Bench::ReportToParent("MASU_BENCH_WAYPOINT", RunSearches());
    })->Iterations(1);
    return true;
}();

Figures MeasureSearches() {
    Figures figures;
    if (!Bench::MeasureInChild("MASU_BENCH_WAYPOINT", "CpuWaypointChild", figures)) figures = {};
    return figures;
}

void CpuWaypointSlowestFrame(benchmark::State& state) {
    double searches = 0, slowestCpu = 0;
    for (auto _ : state) {
        const Figures figures = MeasureSearches();
        if (figures.slowest <= 0 || figures.searches == 0) {
            state.SkipWithError("no waypoint search ran on the main board");
            break;
        }
        searches += figures.searches;
        slowestCpu += figures.slowestCpu;
        state.SetIterationTime(figures.slowest);
    }
    const double runs = std::max<double>(1, double(state.iterations()));
    state.counters["searches"] = searches / runs;
    state.counters["cpu_ms"] = slowestCpu / runs * 1e3;
    state.SetLabel("slowest frame of a run, far shop goal, main board, null devices");
}
BENCHMARK(CpuWaypointSlowestFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace
