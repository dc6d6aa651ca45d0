#include "kernel/movie/MovieColour.h"

#include "datagen/MovieClipWriter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// The CPU form of the movie colour conversion over a frame slot's planes (the device does this on
// the GPU; the CPU form serves tools and tests).
void BM_MovieConvertPlanes(benchmark::State& state) {
    const auto width = static_cast<std::uint32_t>(state.range(0));
    const std::uint32_t height = width * 9 / 16, chromaWidth = width / 2;
    std::vector<std::uint8_t> y(std::size_t{width} * height), cb(std::size_t{chromaWidth} * height),
        cr(std::size_t{chromaWidth} * height);
    for (std::size_t i = 0; i < y.size(); ++i)
        y[i] = static_cast<std::uint8_t>(16 + i % 220);
    for (std::size_t i = 0; i < cb.size(); ++i)
        cb[i] = static_cast<std::uint8_t>(i * 7), cr[i] = static_cast<std::uint8_t>(i * 13);
    for (auto _ : state) {
        auto colours =
            Kernel::Utility::ConvertMoviePlanes(y.data(), cb.data(), cr.data(), width, height, chromaWidth);
        benchmark::DoNotOptimize(colours.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * width * height);
}
BENCHMARK(BM_MovieConvertPlanes)->Arg(320)->Arg(1280)->Unit(benchmark::kMillisecond);

// One placeholder movie of the data generator: 90 frames of 320 x 180 with 3 s of stereo sound.
void BM_MovieClipWrite(benchmark::State& state) {
    DataGen::MovieClipOptions options;
    options.frames = 90;
    for (auto _ : state) {
        auto clip = DataGen::WriteMovieClip(options);
        benchmark::DoNotOptimize(clip.data());
    }
}
BENCHMARK(BM_MovieClipWrite)->Unit(benchmark::kMillisecond);

} // namespace
