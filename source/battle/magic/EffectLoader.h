// The loader thread of the effect player: every effect row's files are read on one background
// thread at a time ("Read Magic", "Read Special", "Read Effect", "Read DfcMgc"). A start first
// waits until the previous loader has ended, so that two loads never fill the same effect class
// at once and no thread outlives its record.
#pragma once

#include <functional>

namespace Battle {

// The number under which a LoaderHold holds every effect loader back (test hook).
inline constexpr int kEffectLoaderHold = 9;

// Waits until the recorded effect loader has ended, then drops the record.
void JoinEffectLoader();

// Joins the recorded loader, then runs load on a new loader thread of the given name, one
// priority level below the calling thread, and records it in the effect player. Without a kernel
// scheduler (tools and tests) load runs at once and nothing is recorded.
void StartEffectLoaderThread(const char* name, std::function<void()> load);

} // namespace Battle
