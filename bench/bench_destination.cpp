// The destination search on the generated main board from the castle at 6, 30 and 40 steps, in
// each mode (all squares, the first stop, backwards). The computer players' waypoint search runs
// dozens of 40-step searches in one frame.
#include "game/rules/DestinationSearch.h"
#include "graphics_core/resource/CChunk.h"
#include "graphics_core/resource/ResourceFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#ifndef MASU_BUILD_DIR
#define MASU_BUILD_DIR "."
#endif

namespace {

struct MainBoard {
    std::vector<std::uint16_t> kinds;
    Game::BoardCells cells;
};

// The ground layer's square kinds of map 0, read from the data folder's file.
MainBoard& Board() {
    static MainBoard board = [] {
        MainBoard b;
        const char* path = MASU_BUILD_DIR "/GameData/app/Field/Map/F_00_MD_00.mpd";
        std::ifstream file(path, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const QX2D::ResourceBytes expanded = QX2D::ExpandResource(bytes.data(), bytes.size(), path);
        const CChunk::Result chunk =
            expanded ? CChunk::Find(expanded.data, expanded.size, "Map") : CChunk::Result{};
        if (!chunk.found || chunk.size < 4) return b;
        const int columns = chunk.data[0] | chunk.data[1] << 8, rows = chunk.data[2] | chunk.data[3] << 8;
        for (std::size_t i = 0; i < static_cast<std::size_t>(columns * rows); ++i)
            b.kinds.push_back(
                static_cast<std::uint16_t>(chunk.data[4 + i * 4 + 2] | chunk.data[4 + i * 4 + 3] << 8));
        b.cells = {b.kinds.data(), columns, rows};
        return b;
    }();
    return board;
}

void BM_DestinationSearch(benchmark::State& state) {
    MainBoard& board = Board();
    if (!board.cells.Valid()) {
        state.SkipWithError("the main board's map file cannot be read");
        return;
    }
    const int steps = static_cast<int>(state.range(0)), mode = static_cast<int>(state.range(1));
    // Mode 1 refuses every square, so the search goes through the whole tree.
    const Game::StopTest refuse = [](int, int) { return false; };
    for (auto _ : state) {
        benchmark::DoNotOptimize(Game::SearchDestinations(board.cells, 66, 60, -1, steps, mode, refuse));
    }
    state.counters["squares"] = Game::DestCount;
}
BENCHMARK(BM_DestinationSearch)
    ->ArgsProduct({{6, 30, 40}, {0, 1, 2}})
    ->ArgNames({"steps", "mode"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
