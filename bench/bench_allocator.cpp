/*
 * Times filling 256 pointers with blocks of one size and then freeing them in the same order,
 * through QX::Allocate and through malloc. Thin wrappers give both allocators the signatures the
 * template takes, and each pair of registrations uses equal sizes so that the figures compare.
 */
#include "kernel/memory/QXAllocator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// Allocates and frees batches of n-byte blocks: the pattern of the game's containers.
template <void* (*Alloc)(std::size_t), void (*Release)(void*)>
void AllocFreeBatch(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    std::vector<void*> blocks(256);
    for (auto _ : state) {
        for (void*& b : blocks) {
            b = Alloc(size);
            benchmark::DoNotOptimize(b);
        }
        for (void* b : blocks) Release(b);
    }
    // Each iteration counts as 256 items, so one item is an allocation together with its free.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(blocks.size()));
}

void* QXAlloc(std::size_t n) { return QX::Allocate(n); }
void QXFree(void* p) { QX::Free(p); }
void* CAlloc(std::size_t n) { return std::malloc(n); }
void CFree(void* p) { std::free(p); }

} // namespace

BENCHMARK(AllocFreeBatch<QXAlloc, QXFree>)->Name("QX_Allocate/small")->Arg(32)->Arg(256);
BENCHMARK(AllocFreeBatch<CAlloc, CFree>)->Name("malloc/small")->Arg(32)->Arg(256);
BENCHMARK(AllocFreeBatch<QXAlloc, QXFree>)->Name("QX_Allocate/middle")->Arg(4000)->Arg(16000);
BENCHMARK(AllocFreeBatch<CAlloc, CFree>)->Name("malloc/middle")->Arg(4000)->Arg(16000);
