// Game frames per second of the third milestone's game: set up from the title by the scripted
// keyboard (one human and three computer players, a two-week limit), the human's seat handed to the
// computer, and measured over the computer-played turns, from the first turn's start to the start
// of the ending, on the null devices without frame pacing.
#include "foundation/core/GameGlobals.h"
#include "foundation/core/Service.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/screen/ModeManager.h"
#include "framework/random/CRandom.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "title/IdSource.h"
#include "title/flow/SetupScreens.h"

#include "game/Milestone3Setup.h"

#include "BenchChild.h"
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#ifndef MASU_BUILD_DIR
#define MASU_BUILD_DIR "."
#endif

namespace {

constexpr std::int32_t kSeed = 20261216;
// Frames the whole run may take before it counts as hung.
constexpr int kFrameLimit = 600000;

class FixedIds : public Title::IdSource {
public:
    bool Fill(std::span<std::uint8_t, 16> id) override {
        for (std::size_t i = 0; i < id.size(); ++i) id[i] = static_cast<std::uint8_t>(0xA0 + i);
        return true;
    }
};

// What the child measured: seconds, game frames and turns from the first turn to the ending;
// seconds -1 when the game did not get there.
struct Figures {
    double seconds = -1;
    std::int64_t frames = 0;
    std::int64_t turns = 0;
};

Figures RunGame() {
    Figures figures;
    if (!Bench::StartLoadedGame(true)) return figures;
    const std::string folder = std::string(MASU_BUILD_DIR) + "/bench-saves/m3-" + std::to_string(getpid()) + "/";
    {
        SaveData::Service::RootScope saves(folder);
        FixedIds ids;
        Utility::Service<Title::IdSource>::Scope boundIds(ids);
        const Milestone3::Plan plan;
        Game::Maker<void()>::Scope handOver(Title::SetupScreens::afterFinalCheck, [] {
            // The one human seat, wherever the play order put it.
            int seat = 0;
            for (int i = 0; i < static_cast<int>(GameWork::PlayerVector().size()); ++i)
                if (GameWork::GetPlayerParam(i).com == 0) seat = i;
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(seat);
            player.com = 2;
            player.comType = GameWork::PlayerParam::ComType::Cautious;
        });
        int turns = 0;
        Game::Maker<Game::Makers::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope count(
            Game::Makers::initTurn,
            [&turns, f = Game::Makers::initTurn.Get()](GameWork::Param* a, GameWork::PlayerParam* b) {
                ++turns;
                return f(a, b);
            });
        bool ending = false;
        Game::Maker<Game::Makers::CoPtr(int)>::Scope endingWatch(
            Game::Makers::ending, [&ending, f = Game::Makers::ending.Get()](int finalWeek) {
                ending = true;
                return f(finalWeek);
            });

        ChangeModeToTitle();
        int frames = 0;
        const auto runUntil = [&frames](const auto& done) {
            while (!done() && frames < kFrameLimit) {
                ++frames;
                GameHarness::Frame();
            }
            return done();
        };
        runUntil([] { return Milestone3::CurrentTitle() && !ModeManager::GetInstance().IsSwitchPending(); });
        CRandom::GetInstance()->SetState({1, kSeed});
        Milestone3::SetupScript setup(plan);
        GameHarness::beforeFrame = [&setup] {
            Gamepad::Words& words = GamepadInstance().Slot(Milestone3::kKeyboard);
            // The setup's presses, then the fast-forward button of the computer-driven board.
            const std::uint32_t buttons = setup.Done() ? 0x200u : setup.Buttons();
            words.hold = words.trigger = words.repeat = buttons;
        };
        if (runUntil([&turns] { return turns > 0; })) {
            SetPadWatch(false);
            ClearPadLostFlags();
            const int framesBefore = frames, turnsBefore = turns;
            const auto t0 = std::chrono::steady_clock::now();
            if (runUntil([&ending] { return ending; })) {
                const auto t1 = std::chrono::steady_clock::now();
                figures.seconds = std::chrono::duration<double>(t1 - t0).count();
                figures.frames = frames - framesBefore;
                figures.turns = turns - turnsBefore;
            }
        }
        GameHarness::beforeFrame = nullptr;
        SaveData::Service::Instance().Finish();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::remove(std::string(MASU_BUILD_DIR) + "/bench-saves", ec); // when no other run uses it
    return figures;
}

const bool s_child = [] {
    if (!std::getenv("MASU_BENCH_M3")) return false;
    benchmark::RegisterBenchmark("Milestone3Child", [](benchmark::State& state) {
        for (auto _ : state)
            Bench::ReportToParent("MASU_BENCH_M3", RunGame());
    })->Iterations(1);
    return true;
}();

// Each iteration's time is that of one game frame of the computer-played turns, on average.
void Milestone3Frames(benchmark::State& state) {
    double seconds = 0;
    std::int64_t frames = 0, turns = 0;
    for (auto _ : state) {
        Figures figures;
        if (!Bench::MeasureInChild("MASU_BENCH_M3", "Milestone3Child", figures) || figures.seconds <= 0 ||
            figures.frames <= 0) {
            state.SkipWithError("the game from the title did not come to its ending");
            break;
        }
        seconds += figures.seconds;
        frames += figures.frames;
        turns += figures.turns;
        state.SetIterationTime(figures.seconds / double(figures.frames));
    }
    if (seconds > 0) {
        state.counters["frames/s"] = double(frames) / seconds;
        state.counters["frames"] = double(frames) / double(state.iterations());
        state.counters["turns"] = double(turns) / double(state.iterations());
    }
    state.SetLabel("one human handed to the computer and three computers, from the title, null devices, unpaced");
}
BENCHMARK(Milestone3Frames)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace
