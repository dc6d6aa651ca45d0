// One frame of a battle on a snowy stage with four fighters (two computer players, each with its
// league partner): the whole game frame with the battle's steps, its draw pass and the present, on
// the renderer (llvmpipe under the offscreen video driver: submit and present) and on the null
// devices (the headless frame).
#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleState.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "screen/ModeManager.h"
#include "game/mode/BattleState.h"
#include "game/mode/CpuKeys.h"
#include "game/square/DispatchServices.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/script/GameBehaviour.h"

#include "BenchBattle.h"
#include "BenchChild.h"
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

// The snowy stage the battles stand on.
constexpr int kSnowyStage = 6;
constexpr int kFrames = 240;

struct Figures {
    double frame = -1;  // seconds of one battle frame
    double fighters = 0; // fighters in the battle while measured
};

// The child: the mean time of a frame while a battle runs with its fighters brought in.
Figures RunBattleFrames(bool nullDevices) {
    Figures figures;
    if (!Bench::StartLoadedGame(nullDevices)) return figures;
    Bench::SetUpFourComputers();
    using BattleMaker = Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>;
    BattleMaker::Scope real(Battle::Makers::battle, &Battle::BattleBehaviour::MakeHost);
    Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [] { return kSnowyStage; });
    bool introduced = false;
    Game::Maker<void(QXFramework::Behaviour&)>::Scope introduction(
        Battle::Makers::introduction, [&introduced](QXFramework::Behaviour&) { introduced = true; });
    Game::Maker<QXFramework::Behaviour::Ptr()>::Scope first(
        Game::GameMain::firstBehaviour, [] { return QXFramework::Behaviour::Create<Bench::BattleScene>(); });
    for (int i = 0; i < 600 && !(Game::GameMain::Current() &&
                                 ModeManager::GetInstance().Current() == Game::GameMain::Current());
         ++i) {
        if (!ModeManager::GetInstance().IsSwitchPending()) ChangeModeToGameMain(0);
        GameHarness::Frame();
    }
    // Frames are counted only while a battle runs with every fighter in.
    double seconds = 0;
    int counted = 0;
    for (int i = 0; i < 20000 && counted < kFrames; ++i) {
        const bool measure = introduced && Game::BattleActive != 0;
        const auto t0 = std::chrono::steady_clock::now();
        GameHarness::Frame();
        const auto t1 = std::chrono::steady_clock::now();
        if (!measure) continue;
        seconds += std::chrono::duration<double>(t1 - t0).count();
        ++counted;
        int inBattle = 0;
        for (const Battle::BattleSlot& slot : Battle::State().slots)
            inBattle += slot.inUse ? 1 : 0;
        figures.fighters = inBattle;
        if (Game::BattleActive == 0) introduced = false;
    }
    if (counted < kFrames) return figures;
    figures.frame = seconds / counted;
    return figures;
}

const bool s_child = [] {
    if (!std::getenv("MASU_BENCH_BATTLE_FRAME")) return false;
    benchmark::RegisterBenchmark("BattleFrameChild", [](benchmark::State& state) {
        const char* comma = std::strchr(std::getenv("MASU_BENCH_BATTLE_FRAME"), ',');
        const bool nullDevices = comma != nullptr && comma[1] == '1';
        for (auto _ : state)
            Bench::ReportToParent("MASU_BENCH_BATTLE_FRAME", RunBattleFrames(nullDevices));
    })->Iterations(1);
    return true;
}();

// Argument 0: the renderer; 1: the null devices.
void BattleFrame(benchmark::State& state) {
    const bool nullDevices = state.range(0) != 0;
    Figures figures;
    for (auto _ : state) {
        if (!Bench::MeasureInChild("MASU_BENCH_BATTLE_FRAME", "BattleFrameChild", figures,
                                   nullDevices ? "1" : "0") ||
            figures.frame < 0) {
            state.SkipWithError("the battle did not run");
            break;
        }
        state.SetIterationTime(figures.frame);
    }
    state.counters["fighters"] = figures.fighters;
    state.SetLabel(nullDevices ? "null device, snowy stage" : "renderer, snowy stage");
}
BENCHMARK(BattleFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace
