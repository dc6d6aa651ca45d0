// Game frames per second of the third milestone's game: set up from the title by the scripted
// keyboard (one human and three computer players, a two-week limit), the human's seat handed to the
// computer (CPU Type A, through Settings on the human's first turn), and measured over the
// computer-played turns, from the hand-over to the start of the ending, on the null devices without frame
// pacing. Beside frames per second it reports the ratio to the game's own speed (60 frames a second: "x real
// time") and the slowest frame's processor time on the game thread, which bounds what a paced frame costs.
// Every frame over 2 ms of game-thread processor time is counted ("frames over 2 ms") and listed on standard
// error when the run ends ("slow frame N: T ms: " the mode, then each board behaviour with the coroutine on
// top of its stack), so that the scenes that cost a paced frame its time can be found.
#include "foundation/core/GameGlobals.h"
#include "foundation/core/Service.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "random/CRandom.h"
#include "screen/ModeManager.h"
#include "title/IdSource.h"

#include "game/Milestone3Setup.h"
#include "game/mode/GameMain.h"
#include "game/options/HandOver.h"

#include "BenchChild.h"
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <cxxabi.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <typeinfo>
#include <vector>

#ifndef MASU_BUILD_DIR
#define MASU_BUILD_DIR "."
#endif

namespace {

constexpr std::int32_t kSeed = 20261216;
// Frames the whole run may take before it counts as hung.
constexpr int kFrameLimit = 600000;
// A frame whose game-thread processor time passes this is listed with what the game was doing.
constexpr double kSlowFrameSeconds = 0.002;

class FixedIds : public Title::IdSource {
public:
    bool Fill(std::span<std::uint8_t, 16> id) override {
        for (std::size_t i = 0; i < id.size(); ++i)
            id[i] = static_cast<std::uint8_t>(0xA0 + i);
        return true;
    }
};

// What the child measured: seconds, game frames and turns from the first turn to the ending, and
// the game thread's processor time of its slowest frame and of all frames; seconds -1 when the game
// did not get there.
struct Figures {
    double seconds = -1;
    std::int64_t frames = 0;
    std::int64_t turns = 0;
    double slowestFrameCpu = 0;
    std::int64_t slowestFrame = 0;
    double frameCpu = 0;
    std::int64_t slowFrames = 0;
};

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}

// What the game is doing as a frame ends: the mode, and on the board each behaviour with the
// coroutine on top of its stack.
std::string Scene() {
    const Utility::Task<>* mode = ModeManager::GetInstance().Current();
    std::string scene = mode ? TypeName(typeid(*mode)) : "(no mode)";
    if (Game::GameMain* board = Game::GameMain::Current()) {
        for (const auto& behaviour : board->GetMain().GetBehaviours()) {
            if (!behaviour) continue;
            const auto& object = *behaviour;
            scene += " | " + TypeName(typeid(object));
            const auto& stack = object.GetCoroutines();
            if (stack.Empty() || !stack.Top()) continue;
            const auto& top = *stack.Top();
            scene += ": " + TypeName(typeid(top));
        }
    }
    return scene;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

Figures RunGame() {
    Figures figures;
    if (!Bench::StartLoadedGame(true)) return figures;
    const std::string folder =
        std::string(MASU_BUILD_DIR) + "/bench-saves/m3-" + std::to_string(getpid()) + "/";
    {
        SaveData::Service::RootScope saves(folder);
        FixedIds ids;
        Utility::Service<Title::IdSource>::Scope boundIds(ids);
        const Milestone3::Plan plan;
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

        int frames = 0, framesBefore = 0;
        bool timing = false;
        // The slow frames, printed when the run ends (a print during the run would slow it).
        std::vector<std::string> slowFrames;
        const auto runUntil = [&frames, &framesBefore, &timing, &figures, &slowFrames](const auto& done) {
            while (!done() && frames < kFrameLimit) {
                ++frames;
                if (!timing) {
                    GameHarness::Frame();
                    continue;
                }
                const double before = ThreadCpuSeconds();
                GameHarness::Frame();
                const double cpu = ThreadCpuSeconds() - before;
                figures.frameCpu += cpu;
                if (cpu > kSlowFrameSeconds) {
                    ++figures.slowFrames;
                    char head[64];
                    std::snprintf(head, sizeof head, "frame %d: %.2f ms: ", frames - framesBefore, cpu * 1e3);
                    slowFrames.push_back(head + Scene());
                }
                if (cpu > figures.slowestFrameCpu) {
                    figures.slowestFrameCpu = cpu;
                    figures.slowestFrame = frames;
                }
            }
            return done();
        };
        // When the start-up loader ends before the logo does, the logo's own request for the next
        // mode takes the place of this one: the title is asked for again until it runs.
        runUntil([] {
            if (Milestone3::CurrentTitle() && !ModeManager::GetInstance().IsSwitchPending()) return true;
            if (!ModeManager::GetInstance().IsSwitchPending()) ChangeModeToTitle();
            return false;
        });
        CRandom::GetInstance()->SetState({1, kSeed});
        Milestone3::SetupScript setup(plan);
        OptionsTest::HandOver hand;
        const auto handed = [&hand] { return hand.Done() && !Game::SettingInstance; };
        GameHarness::beforeFrame = [&setup, &hand, &handed] {
            Gamepad::Words& words = GamepadInstance().Slot(Milestone3::kKeyboard);
            // The setup's presses, the person's hand-over of the seat in Settings on their first
            // turn, then the fast-forward button of the computer-driven board.
            std::uint32_t buttons = 0x200u;
            if (!setup.Done())
                buttons = setup.Buttons();
            else if (!handed())
                buttons = hand.Buttons();
            words.hold = words.trigger = words.repeat = buttons;
        };
        if (runUntil([&turns] { return turns > 0; }) && runUntil(handed)) {
            SetPadWatch(false);
            ClearPadLostFlags();
            framesBefore = frames;
            const int turnsBefore = turns;
            const auto t0 = std::chrono::steady_clock::now();
            timing = true;
            const bool ended = runUntil([&ending] { return ending; });
            timing = false;
            if (figures.slowestFrame > 0) figures.slowestFrame -= framesBefore;
            if (ended) {
                const auto t1 = std::chrono::steady_clock::now();
                figures.seconds = std::chrono::duration<double>(t1 - t0).count();
                figures.frames = frames - framesBefore;
                figures.turns = turns - turnsBefore;
            }
        }
        GameHarness::beforeFrame = nullptr;
        SaveData::Service::Instance().Finish();
        for (const std::string& line : slowFrames)
            std::fprintf(stderr, "slow %s\n", line.c_str());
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
    double seconds = 0, slowest = 0, frameCpu = 0;
    std::int64_t frames = 0, turns = 0, slowestAt = 0, slowFrames = 0;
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
        frameCpu += figures.frameCpu;
        slowFrames += figures.slowFrames;
        if (figures.slowestFrameCpu > slowest) {
            slowest = figures.slowestFrameCpu;
            slowestAt = figures.slowestFrame;
        }
        state.SetIterationTime(figures.seconds / double(figures.frames));
        // Each run's frame count, so that a count that follows the machine's load shows.
        std::fprintf(stderr, "run: %lld frames, %lld turns, %.2f s\n", static_cast<long long>(figures.frames),
                     static_cast<long long>(figures.turns), figures.seconds);
    }
    if (seconds > 0) {
        state.counters["frames/s"] = double(frames) / seconds;
        state.counters["x real time"] = double(frames) / seconds / 60.0;
        // Game-thread processor time: the slowest frame of all runs (and which frame of its run it
        // was), and the mean frame.
        state.counters["slowest frame ms"] = slowest * 1e3;
        state.counters["slowest at"] = double(slowestAt);
        state.counters["mean frame us"] = frameCpu / double(frames) * 1e6;
        // Frames over 2 ms of game-thread processor time, a run (each run lists them on stderr).
        state.counters["frames over 2 ms"] = double(slowFrames) / double(state.iterations());
        state.counters["frames"] = double(frames) / double(state.iterations());
        state.counters["turns"] = double(turns) / double(state.iterations());
    }
    state.SetLabel(
        "one human handed to the computer and three computers, from the title, null devices, unpaced");
}
BENCHMARK(Milestone3Frames)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace
