// Test hook: holds the loader threads of the given numbers (the battle's loaders, and the board's
// effect-set readers under GameWork::kEffectSetLoadHold) back before they read anything, for as
// long as the hold lives or until Release, so that a test can watch the game go on frame by frame
// while a loader is slow. The hold is released when it goes; a loader run
// without a kernel scheduler (on the calling thread) is never held.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>

namespace Battle {

class LoaderHold {
public:
    explicit LoaderHold(std::initializer_list<int> ids);
    ~LoaderHold();
    LoaderHold(const LoaderHold&) = delete;
    LoaderHold& operator=(const LoaderHold&) = delete;

    void Release();
    // Lets loader id go on (the others of the hold stay held).
    void Release(int id);
    // Whether a loader thread of this number has reached the hold and waits there.
    static bool IsWaiting(int id);

    // Whether a hold holds loader id back now. A poller then watches it frame by frame instead of
    // waiting for its end (Utility::Thread::Pending), which would wait for the hold.
    static bool IsHeld(int id);
    // Called by a loader thread before it reads: waits while its number is held.
    static void Pass(int id);

private:
    std::uint32_t m_mask = 0;
};

} // namespace Battle
