// Opening the save screen over a group of twenty saves: from the screen's start until its list
// waits for a key, every slot header read one after the other. Measured in frames (paced at 60 a
// second) and wall time, on the null devices, in a child process that owns the game.
#include "foundation/core/GameGlobals.h"
#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "game/fileio/CoFileIO.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/script/GameBehaviour.h"

#include "BenchChild.h"
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kSaves = 20;

// The board's first behaviour: opens the save screen in mode 0 and stays.
class SaveScreenScene : public Game::GameBehaviour {
public:
    static inline SaveScreenScene* current = nullptr;

    bool operator()(QXFramework::Behaviour::Ptr) override {
        current = this;
        if (m_resume == 0) {
            m_resume = 1;
            screen = FileIOHandle(0);
            depth = GetCoroutines().Size();
        }
        return true;
    }

    std::shared_ptr<Game::CoFileIO> screen;
    std::size_t depth = 0;
};

// The list waits for a key: nothing runs above the screen's selection and the arrows stand.
bool ListWaits() {
    const SaveScreenScene* scene = SaveScreenScene::current;
    return scene && scene->screen && scene->GetCoroutines().Size() == scene->depth + 1 &&
           scene->GetObject(Game::CoFileIO::kUpArrow);
}

struct Figures {
    double seconds = -1;
    double frames = -1;
};

Figures RunOpening() {
    Figures figures;
    if (!Bench::StartLoadedGame(true)) return figures;
    // Under the program folder, where the file layer takes full paths.
    const std::string folder =
        SaveData::Service::FullPath("") + "bench-saves-" + std::to_string(getpid()) + "/";
    SaveData::Service::RootScope root(folder);
    GameWork::Player human(0, 1), computer(1, 1);
    human.m_param.pad_slot = 4;
    human.m_param.p.name = "Player";
    human.m_param.p.status[29] = -1;
    computer.m_param.com = 1;
    computer.m_param.p.name = "Computer";
    computer.m_param.p.status[29] = -1;
    GameWork::CurrentState().players = {human, computer, computer, computer};
    GameWork::World().currentPlayer = 0;
    GameWork::World().turn.week = 7;
    GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    Game::OnlineGame = 0;
    for (int slot = 1; slot <= kSaves; ++slot) {
        SaveData::SaveGame(slot);
        SaveData::Service::Instance().Finish();
        if (SaveData::GetStatus() != SaveData::StatusOk) return figures;
    }
    Game::Maker<QXFramework::Behaviour::Ptr()>::Scope first(
        Game::GameMain::firstBehaviour, [] { return QXFramework::Behaviour::Create<SaveScreenScene>(); });
    for (int i = 0; i < 600 && !SaveScreenScene::current; ++i) {
        if (!Game::GameMain::Current() && !ModeManager::GetInstance().IsSwitchPending())
            ChangeModeToGameMain(0);
        GameHarness::Frame();
    }
    if (!SaveScreenScene::current) return figures;
    int frames = 0;
    const auto t0 = std::chrono::steady_clock::now();
    // Frames paced at 60 a second as the game shows them, so that the file thread works beside the
    // frames as it does in play.
    const auto frame = std::chrono::duration<double>(1.0 / 60.0);
    while (!ListWaits() && frames < 6000) {
        GameHarness::Frame();
        ++frames;
        std::this_thread::sleep_until(
            t0 + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame * frames));
    }
    const auto t1 = std::chrono::steady_clock::now();
    std::filesystem::remove_all(folder);
    if (!ListWaits()) return figures;
    figures.seconds = std::chrono::duration<double>(t1 - t0).count();
    figures.frames = frames;
    return figures;
}

const bool s_child = [] {
    if (!std::getenv("MASU_BENCH_FILEIO")) return false;
    benchmark::RegisterBenchmark("SaveScreenOpeningChild", [](benchmark::State& state) {
        for (auto _ : state)
            Bench::ReportToParent("MASU_BENCH_FILEIO", RunOpening());
    })->Iterations(1);
    return true;
}();

void SaveScreenOpening(benchmark::State& state) {
    Figures figures;
    for (auto _ : state) {
        if (!Bench::MeasureInChild("MASU_BENCH_FILEIO", "SaveScreenOpeningChild", figures) ||
            figures.seconds < 0) {
            state.SkipWithError("the save screen's list did not open");
            break;
        }
        state.SetIterationTime(figures.seconds);
    }
    state.counters["frames"] = figures.frames;
    state.counters["saves"] = kSaves;
}
BENCHMARK(SaveScreenOpening)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
