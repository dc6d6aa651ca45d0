// Turns and game frames per second of a game of four computer players on the generated main board,
// played through the real turn cycle on the null devices without frame pacing: one week of turns
// (28) after the first turn has started, the autosave before each turn and the battles with
// monsters and rivals on the way included.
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
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"

#include "BenchChild.h"
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#ifndef MASU_BUILD_DIR
#define MASU_BUILD_DIR "."
#endif

namespace {

constexpr int kMeasuredTurns = 28;
// Frames the whole run may take before it counts as hung.
constexpr int kFrameLimit = 400000;

// Four computer players of different jobs, levels and behaviours at the castle, story 1, week 1.
void SetUpFourComputers() {
    GameWork::GameState& state = GameWork::CurrentState();
    state.players.clear();
    const int jobs[4] = {0, 2, 5, 7};
    const unsigned levels[4] = {1, 2, 3, 2};
    for (int i = 0; i < 4; ++i) {
        GameWork::Player player(jobs[i], 0);
        GameWork::PlayerParam& pp = player.m_param;
        pp.com = pp.p_com = levels[i];
        pp.comType =
            i % 2 ? GameWork::PlayerParam::ComType::Normal : GameWork::PlayerParam::ComType::Cautious;
        pp.pad_slot = -1;
        pp.p.status = {};
        pp.p.status[29] = -1;
        pp.p.cx = 66;
        pp.p.cy = 60;
        state.players.push_back(player);
    }
    Bench::SetUpComputerWorld(state, 20261214);
}

// What the child measured: seconds and game frames for kMeasuredTurns turns; seconds -1 when the
// game did not get that far.
struct Figures {
    double seconds = -1;
    std::int64_t frames = 0;
};

Figures RunTurns() {
    Figures figures;
    if (!Bench::StartLoadedGame(true)) return figures;
    // The autosaves go to a folder of this process under the program folder, removed at the end.
    const std::string folder = std::string(MASU_BUILD_DIR) + "/bench-saves/" + std::to_string(getpid()) + "/";
    {
        SaveData::Service::RootScope saves(folder);
        SetUpFourComputers();
        int turns = 0;
        Game::Maker<Game::Makers::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope count(
            Game::Makers::initTurn,
            [&turns, f = Game::Makers::initTurn.Get()](GameWork::Param* a, GameWork::PlayerParam* b) {
                ++turns;
                return f(a, b);
            });
        int frames = 0;
        const auto frame = [&frames] {
            ++frames;
            GameHarness::Frame();
        };
        while (turns == 0 && frames < kFrameLimit) {
            if (!ModeManager::GetInstance().IsSwitchPending() && !Game::GameMain::Current())
                ChangeModeToGameMain(1);
            frame();
        }
        const int framesBefore = frames;
        const auto t0 = std::chrono::steady_clock::now();
        while (turns <= kMeasuredTurns && frames < kFrameLimit)
            frame();
        const auto t1 = std::chrono::steady_clock::now();
        if (turns > kMeasuredTurns) {
            figures.seconds = std::chrono::duration<double>(t1 - t0).count();
            figures.frames = frames - framesBefore;
        }
        SaveData::Service::Instance().Finish();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::remove(std::string(MASU_BUILD_DIR) + "/bench-saves", ec); // when no other run uses it
    return figures;
}

const bool s_child = [] {
    if (!std::getenv("MASU_BENCH_M1")) return false;
    benchmark::RegisterBenchmark("MilestoneChild", [](benchmark::State& state) {
        for (auto _ : state)
            Bench::ReportToParent("MASU_BENCH_M1", RunTurns());
    })->Iterations(1);
    return true;
}();

Figures MeasureTurns() {
    Figures figures;
    return Bench::MeasureInChild("MASU_BENCH_M1", "MilestoneChild", figures) ? figures : Figures{};
}

void MilestoneTurns(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        const double t = MeasureTurns().seconds;
        if (t <= 0) {
            state.SkipWithError("the game of four computer players did not play a week");
            break;
        }
        total += t;
        state.SetIterationTime(t);
    }
    if (total > 0) state.counters["turns/s"] = double(kMeasuredTurns) * double(state.iterations()) / total;
    state.SetLabel("four computer players, null devices, unpaced");
}
BENCHMARK(MilestoneTurns)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The same week of the same game, measured in game frames: each iteration's time is that of one
// frame on average.
void MilestoneFrames(benchmark::State& state) {
    double seconds = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const Figures figures = MeasureTurns();
        if (figures.seconds <= 0 || figures.frames <= 0) {
            state.SkipWithError("the game of four computer players did not play a week");
            break;
        }
        seconds += figures.seconds;
        frames += figures.frames;
        state.SetIterationTime(figures.seconds / double(figures.frames));
    }
    if (seconds > 0) {
        state.counters["frames/s"] = double(frames) / seconds;
        state.counters["frames"] = double(frames) / double(state.iterations());
    }
    state.SetLabel("four computer players, null devices, unpaced");
}
BENCHMARK(MilestoneFrames)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace
