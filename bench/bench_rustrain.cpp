// One frame of the acid rain at its heaviest on the renderer (llvmpipe under the offscreen video
// driver): a battle between two computer players is held after its introduction, the rain spell's
// scene is played to its end, and then each measured frame starts the rain again at its full rate,
// so that every one of the 32 streaks and splashes is under way, their quads written by the CPU.
#include "battle/effects/EffectTables.h"
#include "battle/effects/Sabi.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/ImageObjects.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/flow/BattleMakers.h"
#include "screen/ModeManager.h"
#include "game/mode/BattleState.h"
#include "game/mode/GameMain.h"
#include "game/square/DispatchServices.h"

#include "BenchBattle.h"
#include "BenchChild.h"
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kRust = 22;
constexpr int kFrames = 120;

struct Figures {
    double frame = -1; // seconds of one frame
    double drops = 0;  // streaks and splashes under way while measured
};

// Holds the battle: a coroutine that never ends on top of its stack.
class Forever : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr) override { return true; }
};

Figures RunRainFrames() {
    Figures figures;
    if (!Bench::StartLoadedGame(false)) return figures;
    Bench::SetUpFourComputers();
    using BattleMaker = Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>;
    BattleMaker::Scope real(Battle::Makers::battle, &Battle::BattleBehaviour::MakeHost);
    Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [] { return 0; });
    std::shared_ptr<Battle::BattleBehaviour> battle;
    Game::Maker<void(QXFramework::Behaviour&)>::Scope introduction(
        Battle::Makers::introduction, [&battle](QXFramework::Behaviour& b) {
            battle = std::dynamic_pointer_cast<Battle::BattleBehaviour>(b.shared_from_this());
            if (battle) battle->GetCoroutines().Start(std::make_shared<Forever>());
        });
    Game::Maker<QXFramework::Behaviour::Ptr()>::Scope first(
        Game::GameMain::firstBehaviour, [] { return QXFramework::Behaviour::Create<Bench::BattleScene>(); });
    for (int i = 0; i < 2000 && !battle; ++i) {
        if (!(Game::GameMain::Current() && ModeManager::GetInstance().Current() == Game::GameMain::Current()) &&
            !ModeManager::GetInstance().IsSwitchPending())
            ChangeModeToGameMain(0);
        GameHarness::Frame();
    }
    if (!battle) return figures;
    battle->AddFrameCallback(&Battle::UpdateActionMotion);
    battle->AddFrameCallback(&Battle::BtMagic::UpdateAll);
    Battle::SetBattleSpeed(Battle::kEffectSpeed);

    const Battle::EffectEntry& row = *Battle::MagicEffectRow(kRust);
    row.loadResource();
    Battle::MGC_CNTRL* control =
        Battle::BtMagic::Instance().StartControl(battle, 1, 0, 0, kRust, row.init, row.update, row.script);
    for (int i = 0; i < 1000 && control->state != -1; ++i)
        GameHarness::Frame();
    if (control->state != -1) return figures;

    double seconds = 0;
    double drops = 0;
    Battle::Sabi& rain = Battle::Sabi::GetInstance();
    for (int i = 0; i < kFrames; ++i) {
        // The rain at its full rate again: every free record takes a streak this frame.
        control->state = 1;
        rain.dropRate = Battle::Sabi::kFullRate - 1;
        const auto t0 = std::chrono::steady_clock::now();
        GameHarness::Frame();
        const auto t1 = std::chrono::steady_clock::now();
        seconds += std::chrono::duration<double>(t1 - t0).count();
        for (const Battle::Sabi::Drop& drop : rain.drops)
            drops += drop.active ? 1 : 0;
    }
    figures.frame = seconds / kFrames;
    figures.drops = drops / kFrames;
    return figures;
}

const bool s_child = [] {
    if (!std::getenv("MASU_BENCH_RUST_RAIN")) return false;
    benchmark::RegisterBenchmark("RustRainChild", [](benchmark::State& state) {
        for (auto _ : state)
            Bench::ReportToParent("MASU_BENCH_RUST_RAIN", RunRainFrames());
    })->Iterations(1);
    return true;
}();

void RustRainFrame(benchmark::State& state) {
    Figures figures;
    for (auto _ : state) {
        if (!Bench::MeasureInChild("MASU_BENCH_RUST_RAIN", "RustRainChild", figures) || figures.frame < 0) {
            state.SkipWithError("the rain did not fall");
            break;
        }
        state.SetIterationTime(figures.frame);
    }
    state.counters["drops"] = figures.drops;
    state.SetLabel("renderer, heaviest rain");
}
BENCHMARK(RustRainFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace
