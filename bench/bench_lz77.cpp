/*
 * Times LZ77 compression and expansion over 1 MiB blocks of repetitive text and of random bytes.
 * One seeded generator feeds both benchmarks, so the expander works on the block the compressor
 * makes from the same data. Both rates count uncompressed bytes, which keeps the two directions
 * comparable.
 */
#include "kernel/memory/GlobalHeap.h"
#include "kernel/file/LZ77.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Save-body-like input: short repeated words and numbers mixed with a little noise.
std::vector<std::uint8_t> MakeInput(std::size_t size, bool text) {
    // The fixed seed gives the same bytes on each run, so results from different runs compare like
    // with like.
    std::mt19937 rng(7);
    std::vector<std::uint8_t> data;
    data.reserve(size);
    while (data.size() < size) {
        if (text) {
            const std::string word =
                "key" + std::to_string(rng() % 64) + "=" + std::to_string(rng() % 1000) + ";";
            data.insert(data.end(), word.begin(), word.end());
        } else {
            data.push_back(std::uint8_t(rng()));
        }
    }
    // The last word may overshoot: with 5 bytes left, "key12=345;" adds 10, and the surplus is cut
    // here.
    data.resize(size);
    return data;
}

void BM_CompressLZ77(benchmark::State& state) {
    const auto data = MakeInput(std::size_t(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        void* block = nullptr;
        std::size_t size = 0;
        Kernel::Utility::CompressLZ77(block, size, data.data(), data.size());
        benchmark::DoNotOptimize(block);
        // Freed inside the timed loop, so the figure includes the heap's cost as well.
        QX::HeapFree(block);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.size()));
}
BENCHMARK(BM_CompressLZ77)->ArgNames({"bytes", "text"})->Args({1 << 20, 1})->Args({1 << 20, 0});

void BM_ExpandLZ77(benchmark::State& state) {
    const auto data = MakeInput(std::size_t(state.range(0)), state.range(1) != 0);
    void* block = nullptr;
    std::size_t blockSize = 0;
    // Compressed once before the loop, so that only expansion is timed.
    Kernel::Utility::CompressLZ77(block, blockSize, data.data(), data.size());
    for (auto _ : state) {
        void* bytes = nullptr;
        std::size_t size = 0;
        Kernel::Utility::ExpandLZ77(bytes, size, block, blockSize);
        benchmark::DoNotOptimize(bytes);
        QX::HeapFree(bytes);
    }
    QX::HeapFree(block);
    // Counted in expanded bytes, the amount a loader gets out.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.size()));
}
BENCHMARK(BM_ExpandLZ77)->ArgNames({"bytes", "text"})->Args({1 << 20, 1})->Args({1 << 20, 0});

} // namespace
