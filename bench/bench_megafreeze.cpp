// One frame of a battle while Mega Freeze's shard bursts fly: the block around the target bursts
// into its six bursts of shards again whenever the last shards have gone, and the whole game frame
// (the battle's steps, its draw pass with the shards and the present) is timed on the renderer
// (llvmpipe under the offscreen video driver).
#include "battle/effects/MFreeze.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/MGC_CNTRL.h"
#include "battle/present/BattleModels.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "battle/state/Explosion.h"
#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "game/mode/BattleState.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameMain.h"
#include "game/script/GameBehaviour.h"
#include "game/square/DispatchServices.h"
#include "graphics/3d/S3DObject.h"
#include "screen/ModeManager.h"

#include "BenchChild.h"
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>

namespace {

constexpr int kFrames = 120;

// Starts a battle between players 0 and 1.
class ShardScene : public Game::GameBehaviour {
public:
    bool operator()(QXFramework::Behaviour::Ptr) override {
        for (int i = 0; i < 2; ++i) {
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
            player.p.hp = player.p.max_hp = 999;
        }
        const std::array<std::int32_t, 2> fighters = {0, 1};
        Game::PointPadAt(0);
        Game::UpdateCpuInputFlag(0);
        Battle::BtStartBattle(*this, int(fighters.size()), fighters.data());
        return true;
    }
};

struct Figures {
    // Stays -1 on each early return of the child's run, which the parent reads as a failure.
    double frame = -1;  // seconds of one frame with shards in flight
    double pieces = 0;  // shards in flight on average
};

void SetUpTwoComputers() {
    GameWork::GameState& state = GameWork::CurrentState();
    state.players.clear();
    for (int i = 0; i < 2; ++i) {
        GameWork::Player player(i * 2, 0);
        GameWork::PlayerParam& pp = player.m_param;
        pp.com = pp.p_com = 2;
        pp.pad_slot = -1;
        pp.p.status = {};
        pp.p.status[29] = -1;
        // The list receives a copy, so everything set through pp has to be written before this
        // line.
        state.players.push_back(player);
    }
    Bench::SetUpComputerWorld(state, 20261218);
}

// Sums the pieces over all current explosions. It is 0 both when there are no explosions and when
// those left have run empty, and either case triggers the next burst.
std::size_t Pieces() {
    std::size_t n = 0;
    for (const auto& explosion : Battle::Explosions())
        n += explosion->pieces.size();
    return n;
}

Figures RunShardFrames() {
    Figures figures;
    if (!Bench::StartLoadedGame(false)) return figures;
    SetUpTwoComputers();
    using BattleMaker = Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>;
    BattleMaker::Scope real(Battle::Makers::battle, &Battle::BattleBehaviour::MakeHost);
    std::weak_ptr<QXFramework::Behaviour> battle;
    // This hook only records the battle's behaviour. The weak pointer does not keep it alive, so a
    // battle that has gone shows up as a null lock below.
    Game::Maker<void(QXFramework::Behaviour&)>::Scope introduction(
        Battle::Makers::introduction, [&battle](QXFramework::Behaviour& b) { battle = b.shared_from_this(); });
    Game::Maker<QXFramework::Behaviour::Ptr()>::Scope first(
        Game::GameMain::firstBehaviour, [] { return QXFramework::Behaviour::Create<ShardScene>(); });
    // Asks for the board again whenever no switch is pending, until the board is both created and
    // the current mode. It gives up after 600 frames, and the battle wait below then decides the
    // outcome.
    for (int i = 0; i < 600 && !(Game::GameMain::Current() &&
                                 ModeManager::GetInstance().Current() == Game::GameMain::Current());
         ++i) {
        if (!ModeManager::GetInstance().IsSwitchPending()) ChangeModeToGameMain(0);
        GameHarness::Frame();
    }
    // Waits for both signs of a running battle: the hook has seen its behaviour and the active
    // flag is set.
    for (int i = 0; i < 2000 && !(battle.lock() && Game::BattleActive != 0); ++i)
        GameHarness::Frame();
    // The shared pointer keeps the behaviour alive for the scene calls up to the end of this
    // function.
    auto b = battle.lock();
    if (!b) return figures;
    // The scene's models and backdrop; the backdrop is hidden again so that the stage shows.
    Battle::MGC_CNTRL control{};
    control.side = 0;
    control.otherSide = 1;
    Battle::MFreeze::Init(b, &control);
    Battle::MFreeze& scene = Battle::MFreeze::GetInstance();
    for (const auto& object : scene.backdrop)
        if (object) object->SetAttr(0);
    double seconds = 0, pieces = 0;
    int counted = 0;
    for (int i = 0; i < 20000 && counted < kFrames && Game::BattleActive != 0; ++i) {
        // The new burst is set off before the clock starts, so its set-up cost stays out of the
        // mean, while the frame that follows already carries the full set of shards.
        if (Pieces() == 0) {
            scene.FormBlock(b, 1);
            scene.Shatter(b);
            Battle::RemoveSceneObject(b, scene.block);
        }
        // Sampled before the frame runs, so it counts the shards going into that frame, not those
        // left after it.
        pieces += double(Pieces());
        const auto t0 = std::chrono::steady_clock::now();
        GameHarness::Frame();
        const auto t1 = std::chrono::steady_clock::now();
        seconds += std::chrono::duration<double>(t1 - t0).count();
        ++counted;
    }
    Battle::MFreeze::Script(b, &control);
    // A battle that ends early, say after 80 of the 120 frames, gives no result: the partial sums
    // are dropped and the frame time remains -1.
    if (counted < kFrames) return figures;
    // A mean over the counted frames: 0.6 seconds over 120 frames gives 0.005, or 5 ms a frame.
    figures.frame = seconds / counted;
    figures.pieces = pieces / counted;
    return figures;
}

// Runs during static initialisation, before the benchmarks are started, so the child's benchmark
// is registered only in a process that has the variable set.
const bool s_child = [] {
    if (!std::getenv("MASU_BENCH_SHARDS")) return false;
    benchmark::RegisterBenchmark("MegaFreezeShardsChild", [](benchmark::State& state) {
        for (auto _ : state)
            Bench::ReportToParent("MASU_BENCH_SHARDS", RunShardFrames());
    })->Iterations(1);
    return true;
}();

// The time reported is the child's mean frame, not the time spent starting the child and bringing
// up the battle. Because the figures are declared outside the loop, the pieces counter shows the
// last iteration's average, not a mean over the three.
void MegaFreezeShardFrame(benchmark::State& state) {
    Figures figures;
    for (auto _ : state) {
        if (!Bench::MeasureInChild("MASU_BENCH_SHARDS", "MegaFreezeShardsChild", figures) || figures.frame < 0) {
            state.SkipWithError("the battle did not run");
            break;
        }
        state.SetIterationTime(figures.frame);
    }
    state.counters["pieces"] = figures.pieces;
    state.SetLabel("renderer, Mega Freeze's shard bursts");
}
BENCHMARK(MegaFreezeShardFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace
