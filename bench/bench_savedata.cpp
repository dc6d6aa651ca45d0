/*
 * Measures how long a filled four-player game takes to turn into save texts, to digest, to save to
 * disk and to load back. Each benchmark first fills the shared global game state, so none depends
 * on what another left behind. The file benchmarks also point the program folder at a temporary
 * directory, which must happen before the first save. Saving and loading go through the one
 * service instance: a request, then Finish, then a look at the status.
 */
#include "foundation/text/GameTexts.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/save/SaveImage.h"
#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "kernel/app/Application.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A four-player game with filled pockets, names and world tables.
void MakeFourPlayerGame() {
    using namespace GameWork;
    // The world is reset and the old players dropped first, so that repeated calls do not pile up
    // players.
    ResetWorldState();
    PlayerVector().clear();
    for (int i = 0; i < 4; ++i) {
        Player player(i, 1);
        PlayerParam& pp = player.m_param;
        pp.p.name = "Player " + std::to_string(i);
        pp.w_name = pp.p.name;
        pp.no = static_cast<signed char>(i);
        pp.pad_slot = i;
        for (int k = 0; k < 16; ++k)
            pp.item[std::size_t(k)] = unsigned(k * 3 + i);
        // Wraps at 200 to keep the values in 0 to 199: k = 30 with i = 1 gives 211, stored as 11.
        for (int k = 0; k < 100; ++k)
            pp.trs[std::size_t(k)] = unsigned((k * 7 + i) % 200);
        PlayerVector().push_back(player);
    }
    for (int e = 0; e < WorldRecord::kEnemyCount; ++e) {
        World().enemies[e].m_param.p.name = "Monster";
        World().enemies[e].m_param.p.hp = 100 + e;
    }
    World().turn.week = 12;
}

// A temporary program folder for as long as the object lives; the destructor removes it with
// everything saved inside.
struct SaveFolder {
    SaveFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "masu-bench-XXXXXX").string();
        // mkdtemp replaces the X's in `pattern` itself, so afterwards it holds the real path.
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        Kernel::SetProgramFolder(path.string() + "/");
    }
    ~SaveFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

void BM_SaveGameTexts(benchmark::State& state) {
    MakeFourPlayerGame();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const SaveData::TextList texts = SaveData::BuildGameTexts();
        bytes = texts[0].size() + texts[1].size() + texts[2].size();
        benchmark::DoNotOptimize(texts);
    }
    state.counters["text_bytes"] = double(bytes);
}
BENCHMARK(BM_SaveGameTexts)->Unit(benchmark::kMicrosecond);

// The digest that compares peers and runs after every turn.
void BM_StateDigest(benchmark::State& state) {
    MakeFourPlayerGame();
    for (auto _ : state)
        benchmark::DoNotOptimize(GameWork::StateDigest(GameWork::CurrentState()));
}
BENCHMARK(BM_StateDigest)->Unit(benchmark::kMicrosecond);

void BM_SaveGameFile(benchmark::State& state) {
    SaveFolder folder;
    MakeFourPlayerGame();
    auto& service = SaveData::Service::Instance();
    for (auto _ : state) {
        service.SaveGame(1);
        // Finish comes before the status is read, so that the measured time covers the completed
        // save and not just the request.
        service.Finish();
        if (service.GetStatus() != SaveData::StatusOk) state.SkipWithError("save failed");
    }
    state.counters["file_bytes"] =
        double(std::filesystem::file_size(folder.path / "GameData/Windows/Save/No_1_GameData"));
}
BENCHMARK(BM_SaveGameFile)->Unit(benchmark::kMillisecond);

// One save before the loop provides the file; only the loads are timed.
void BM_LoadGameFile(benchmark::State& state) {
    SaveFolder folder;
    MakeFourPlayerGame();
    auto& service = SaveData::Service::Instance();
    service.SaveGame(1);
    service.Finish();
    for (auto _ : state) {
        service.LoadGame(1);
        service.Finish();
        if (service.GetStatus() != SaveData::StatusOk) state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadGameFile)->Unit(benchmark::kMillisecond);

} // namespace
