// One frame of a boss's arrival on the board while its picture swoops across the screen: the board
// with its pieces and sprites, the swooping textured quad and the arrival effect's sprites, the
// whole game frame and the present, on the renderer (llvmpipe under the offscreen video driver) and
// on the null devices.
#include "foundation/records/GameState.h"
#include "foundation/records/Player.h"
#include "screen/ModeManager.h"
#include "framework/script/Main.h"
#include "game/mode/GameMain.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/FinalBoss.h"
#include "game/script/GameBehaviour.h"
#include "game/story/BossInMakers.h"
#include "game/story/BsPolyObject.h"
#include "game/story/CoBossIn.h"

#include "BenchChild.h"
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int kFrames = 150;

// Shows the area's board at the boss's square, then plays one arrival after another.
class ArrivalScene : public Game::GameBehaviour {
public:
    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (m_resume == kStart) {
            m_resume = 1;
            ReadMap(0);
            SetMapPosition(66, 60);
            if (Game::InitSprite(*this)) return true;
        }
        ++arrivals;
        StartCo(Game::Makers::bossAnm(-1, 1));
        return true;
    }
    int arrivals = 0;
};

struct Figures {
    double frame = -1;  // seconds of one frame while the picture swoops
    double arrivals = 0; // arrivals started while measuring
    double sprites = 0;  // sprite lists of the board behaviour while measured
};

void SetUpTwoComputers() {
    GameWork::GameState& state = GameWork::CurrentState();
    state.players.clear();
    for (int i = 0; i < 2; ++i) {
        GameWork::Player player(i * 3, 0);
        GameWork::PlayerParam& pp = player.m_param;
        pp.com = pp.p_com = 2;
        pp.pad_slot = -1;
        pp.p.status = {};
        pp.p.status[29] = -1;
        pp.p.cx = 66;
        pp.p.cy = 60;
        state.players.push_back(player);
    }
    Bench::SetUpComputerWorld(state, 20261215);
    GameWork::EnemyParam& boss = state.world.enemies[Game::kBossRecord].m_param;
    boss.rank = 2;
    boss.p.type = 180;
    boss.p.hp = boss.p.max_hp = 100;
    boss.p.map = 0;
    boss.p.cx = 67;
    boss.p.cy = 60;
}

Figures RunArrivalFrames(bool nullDevices) {
    Figures figures;
    if (!Bench::StartLoadedGame(nullDevices)) return figures;
    SetUpTwoComputers();
    std::shared_ptr<ArrivalScene> scene;
    Game::Maker<QXFramework::Behaviour::Ptr()>::Scope first(Game::GameMain::firstBehaviour, [&scene] {
        scene = QXFramework::Behaviour::Create<ArrivalScene>();
        return scene;
    });
    for (int i = 0; i < 600 && !(Game::GameMain::Current() &&
                                 ModeManager::GetInstance().Current() == Game::GameMain::Current());
         ++i) {
        if (!ModeManager::GetInstance().IsSwitchPending()) ChangeModeToGameMain(0);
        GameHarness::Frame();
    }
    // Frames are counted only while the picture swoops (the arrival darkens and flashes around it).
    double seconds = 0;
    int counted = 0;
    const int firstArrival = scene ? scene->arrivals : 0;
    for (int i = 0; i < 20000 && counted < kFrames; ++i) {
        const bool measure = Game::CoBossIn::PolyHolder() != nullptr;
        const auto t0 = std::chrono::steady_clock::now();
        GameHarness::Frame();
        const auto t1 = std::chrono::steady_clock::now();
        if (!measure) continue;
        seconds += std::chrono::duration<double>(t1 - t0).count();
        ++counted;
        if (scene) figures.sprites = static_cast<double>(scene->SpriteAnimeCount());
    }
    if (counted < kFrames) return figures;
    figures.frame = seconds / counted;
    figures.arrivals = scene ? scene->arrivals - firstArrival : 0;
    return figures;
}

const bool s_child = [] {
    if (!std::getenv("MASU_BENCH_BOSS_ARRIVAL")) return false;
    benchmark::RegisterBenchmark("BossArrivalChild", [](benchmark::State& state) {
        const char* comma = std::strchr(std::getenv("MASU_BENCH_BOSS_ARRIVAL"), ',');
        const bool nullDevices = comma != nullptr && comma[1] == '1';
        for (auto _ : state)
            Bench::ReportToParent("MASU_BENCH_BOSS_ARRIVAL", RunArrivalFrames(nullDevices));
    })->Iterations(1);
    return true;
}();

// Argument 0: the renderer; 1: the null devices.
void BossArrivalFrame(benchmark::State& state) {
    const bool nullDevices = state.range(0) != 0;
    Figures figures;
    for (auto _ : state) {
        if (!Bench::MeasureInChild("MASU_BENCH_BOSS_ARRIVAL", "BossArrivalChild", figures,
                                   nullDevices ? "1" : "0") ||
            figures.frame < 0) {
            state.SkipWithError("the boss did not arrive");
            break;
        }
        state.SetIterationTime(figures.frame);
    }
    state.counters["arrivals"] = figures.arrivals;
    state.counters["spriteLists"] = figures.sprites;
    state.SetLabel(nullDevices ? "null device, swooping picture and effect"
                               : "renderer, board, swooping picture and effect");
}
BENCHMARK(BossArrivalFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace
