// Loading a board event on the "Read Event" thread while the intro plays: a character event made
// through the factory that reads its background pair and its sprite sheet, run through the event
// manager from a board scene on the null devices, one run after another. The figures are the
// event's construction on the loader thread and the whole wait from the run's start until the event
// has joined Main.
#include "event/base/EventBehaviour.h"
#include "event/base/EventFactoryTable.h"
#include "event/base/EventPaths.h"
#include "foundation/records/GameState.h"
#include "foundation/records/Player.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameMain.h"
#include "game/script/GameBehaviour.h"
#include "kernel/thread/Thread.h"

#include "BenchChild.h"
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 20;
// Frames run unpaced and cost microseconds; the runs get a wall-clock limit instead of a frame
// count, and a frame that finds the loader still running gives it the processor for a moment, as a
// paced frame would.
constexpr auto kTimeLimit = std::chrono::seconds(120);
// The grifter's event (number 21) on a square that gives background 23: its background pair and
// its sheet.
constexpr int kEventNo = 21;
constexpr int kSquareKind = 20;

std::atomic<std::int64_t> g_constructionNs{0};
std::atomic<int> g_loaded{0};
Clock::time_point g_runStart;
double g_waitSeconds = 0;

class LoadedEvent : public Event::EventBehaviour {
public:
    LoadedEvent(int eventNo, int bgNo) : EventBehaviour(eventNo) {
        this->bgNo = bgNo;
        const auto t0 = Clock::now();
        LoadBGs({Event::MakeEventBGPath00(bgNo), Event::MakeEventBGPath01(bgNo)});
        LoadSpriteAnimes({Event::MakeEventPath(eventNo, "N_O_16.spranm", true, false)});
        int loaded = 0;
        for (const auto& bg : GetBGs())
            loaded += bg != nullptr;
        for (const auto& sheet : GetSpriteAnimes())
            loaded += sheet != nullptr;
        g_loaded = loaded;
        g_constructionNs += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count();
    }
    bool operator()(QXFramework::Behaviour::Ptr) override {
        g_waitSeconds += std::chrono::duration<double>(Clock::now() - g_runStart).count();
        m_resume = kFinished;
        return false;
    }
};

// Runs the event again and again.
class RunScene : public Game::GameBehaviour {
public:
    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (runs >= kRuns) return true;
        ++runs;
        Game::CurrentSquareKind = kSquareKind;
        g_runStart = Clock::now();
        RunEvent(kEventNo);
        return true;
    }
    int runs = 0;
};

struct Figures {
    double construction = -1; // seconds per event made on the loader thread
    double wait = 0;          // seconds from a run's start until its event runs
    int loaded = 0;           // files the event found (3 with the generated data)
};

Figures RunLoads() {
    Figures figures;
    if (!Bench::StartLoadedGame(true)) return figures;
    GameWork::GameState& state = GameWork::CurrentState();
    state.players.clear();
    for (int i = 0; i < 2; ++i) {
        GameWork::Player player(i, 0);
        player.m_param.com = player.m_param.p_com = 1;
        player.m_param.pad_slot = -1;
        player.m_param.p.status = {};
        player.m_param.p.status[29] = -1;
        state.players.push_back(player);
    }
    Bench::SetUpComputerWorld(state, 20261215);
    Game::Maker<Event::EventCreator>::Scope entry(
        Event::EventFactoryTable[kEventNo], [](int eventNo, int bgNo, int) -> std::shared_ptr<Event::EventBehaviour> {
            return QXFramework::Behaviour::Create<LoadedEvent>(eventNo, bgNo);
        });
    auto scene = QXFramework::Behaviour::Create<RunScene>();
    Game::Maker<QXFramework::Behaviour::Ptr()>::Scope first(Game::GameMain::firstBehaviour,
                                                           [scene]() -> QXFramework::Behaviour::Ptr { return scene; });
    const Clock::time_point end = Clock::now() + kTimeLimit;
    while (Clock::now() < end && !(scene->runs >= kRuns && scene->GetCoroutines().Size() <= 1)) {
        if (!ModeManager::GetInstance().IsSwitchPending() && !Game::GameMain::Current()) ChangeModeToGameMain(0);
        GameHarness::Frame();
        if (Utility::Thread::AnyRunning()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (scene->runs < kRuns) return figures;
    figures.construction = static_cast<double>(g_constructionNs.load()) * 1e-9 / kRuns;
    figures.wait = g_waitSeconds / kRuns;
    figures.loaded = g_loaded.load();
    return figures;
}

const bool s_child = [] {
    if (!std::getenv("MASU_BENCH_EVENT")) return false;
    benchmark::RegisterBenchmark("EventLoadChild", [](benchmark::State& state) {
        for (auto _ : state)
            Bench::ReportToParent("MASU_BENCH_EVENT", RunLoads());
    })->Iterations(1);
    return true;
}();

void EventLoadWhileIntroPlays(benchmark::State& state) {
    for (auto _ : state) {
        Figures figures;
        if (!Bench::MeasureInChild("MASU_BENCH_EVENT", "EventLoadChild", figures) || figures.construction < 0) {
            state.SkipWithError("the event runs did not complete");
            break;
        }
        state.SetIterationTime(figures.construction);
        state.counters["run_to_event_ms"] = figures.wait * 1e3;
        state.counters["files_found"] = figures.loaded;
    }
}

} // namespace

BENCHMARK(EventLoadWhileIntroPlays)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
