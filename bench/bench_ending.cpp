// One frame of the ending's hall with four player figures while a spotlight's cones stand over one
// of them: the whole game frame with the ceremony's steps, the battle camera and light work, the
// 3D draw pass and the present, on the renderer (llvmpipe under the offscreen video driver) and on
// the null devices (the headless frame).
#include "event/ending/Ending.h"
#include "foundation/records/GameState.h"
#include "foundation/records/Player.h"
#include "screen/ModeManager.h"
#include "framework/script/Main.h"
#include "graphics/3d/S3DObject.h"
#include "game/mode/GameMain.h"
#include "game/script/GameBehaviour.h"

#include "BenchChild.h"
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int kFrames = 200;

// Starts the ceremony on its first pass and waits for it.
class EndingScene : public Game::GameBehaviour {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume == kStart) {
            m_resume = 1;
            Event::Ending::EndingMain(self, false);
            return true;
        }
        m_resume = kFinished;
        return false;
    }
};

struct Figures {
    double frame = -1;  // seconds of one hall frame
    double figures = 0; // player figures standing while measured
    double objects = 0; // objects in Main's 3D list while measured
};

// Four computer players of four characters.
void SetUpFourComputers() {
    GameWork::GameState& state = GameWork::CurrentState();
    state.players.clear();
    const int characters[4] = {0, 2, 5, 7};
    for (int i = 0; i < 4; ++i) {
        GameWork::Player player(characters[i], 0);
        GameWork::PlayerParam& pp = player.m_param;
        pp.com = pp.p_com = 2;
        pp.pad_slot = -1;
        pp.p.status = {};
        pp.p.status[29] = -1;
        pp.p.name = "P" + std::to_string(i);
        state.players.push_back(player);
    }
    Bench::SetUpComputerWorld(state, 20261215);
}

Event::Ending* FindEnding(QXFramework::Main* main) {
    if (!main) return nullptr;
    for (const auto& behaviour : main->GetBehaviours())
        if (auto* ending = dynamic_cast<Event::Ending*>(behaviour.get())) return ending;
    return nullptr;
}

// The child: the mean time of a frame while a spotlight stands in the hall.
Figures RunHallFrames(bool nullDevices) {
    Figures figures;
    if (!Bench::StartLoadedGame(nullDevices)) return figures;
    SetUpFourComputers();
    std::shared_ptr<EndingScene> scene;
    Game::Maker<QXFramework::Behaviour::Ptr()>::Scope first(Game::GameMain::firstBehaviour, [&scene] {
        scene = QXFramework::Behaviour::Create<EndingScene>();
        return scene;
    });
    for (int i = 0; i < 600 && !(Game::GameMain::Current() &&
                                 ModeManager::GetInstance().Current() == Game::GameMain::Current());
         ++i) {
        if (!ModeManager::GetInstance().IsSwitchPending()) ChangeModeToGameMain(0);
        GameHarness::Frame();
    }
    // Frames are counted only while the cones stand over a figure (the introduction lights every
    // player in turn).
    double seconds = 0;
    int counted = 0;
    for (int i = 0; i < 20000 && counted < kFrames; ++i) {
        QXFramework::Main* main = scene ? scene->GetMain() : nullptr;
        const Event::Ending* ending = FindEnding(main);
        const bool measure = ending && ending->coneA && ending->coneB;
        const auto t0 = std::chrono::steady_clock::now();
        GameHarness::Frame();
        const auto t1 = std::chrono::steady_clock::now();
        if (!measure) continue;
        seconds += std::chrono::duration<double>(t1 - t0).count();
        ++counted;
        int standing = 0;
        for (const auto& figure : ending->playerModels)
            standing += figure && main->FindRegistered3D(figure) ? 1 : 0;
        figures.figures = standing;
        figures.objects = static_cast<double>(main->GetObjects3D().size());
    }
    if (counted < kFrames) return figures;
    figures.frame = seconds / counted;
    return figures;
}

const bool s_child = [] {
    if (!std::getenv("MASU_BENCH_ENDING_HALL")) return false;
    benchmark::RegisterBenchmark("EndingHallChild", [](benchmark::State& state) {
        const char* comma = std::strchr(std::getenv("MASU_BENCH_ENDING_HALL"), ',');
        const bool nullDevices = comma != nullptr && comma[1] == '1';
        for (auto _ : state)
            Bench::ReportToParent("MASU_BENCH_ENDING_HALL", RunHallFrames(nullDevices));
    })->Iterations(1);
    return true;
}();

// Argument 0: the renderer; 1: the null devices.
void EndingHallFrame(benchmark::State& state) {
    const bool nullDevices = state.range(0) != 0;
    Figures figures;
    for (auto _ : state) {
        if (!Bench::MeasureInChild("MASU_BENCH_ENDING_HALL", "EndingHallChild", figures,
                                   nullDevices ? "1" : "0") ||
            figures.frame < 0) {
            state.SkipWithError("the hall did not stand");
            break;
        }
        state.SetIterationTime(figures.frame);
    }
    state.counters["figures"] = figures.figures;
    state.counters["objects3D"] = figures.objects;
    state.SetLabel(nullDevices ? "null device, four players, spotlight" : "renderer, four players, spotlight");
}
BENCHMARK(EndingHallFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace
