// Frame pacing: the "Fake VSynch Thread" produces a tick every 1/60 s from the high-resolution
// counter and, at each frame boundary, releases the game thread, which parks itself in the
// scheduler right after presenting a frame.
#pragma once

#include <cstdint>
#include <vector>

namespace Kernel {

class CSemaphore;

struct PacingClock {
    std::int64_t runTimeBase = 0;
    std::int64_t counterFrequency = 0;
    std::int64_t tickPeriod = 0;
    std::int64_t now = 0;
    std::int64_t boundary = 0;
    std::int64_t lateness = 0;
    std::uint32_t catchUps = 0; // never reset during the run
};

struct PacingCallback {
    void (*function)(void*);
    void* argument;
};

// The pacing clock (written by the kernel start and the pacing thread).
PacingClock& GetPacingClock();
// The per-tick and per-frame callback lists (the kernel start reserves room for 16 each).
std::vector<PacingCallback>& TickCallbacks();
std::vector<PacingCallback>& FrameCallbacks();
// The frame lock, held by the pacing thread around each tick's work.
CSemaphore*& FrameLock();

// Clears the clock values (kernel start, before anything else).
void ResetPacingClock();
// Takes the run-time base and the counter frequency and sets the tick period.
void CalibrateClock();
// Creates the "Fake VSynch Thread" (priority 0) and stops it again.
void StartPacingThread();
void StopPacingThread();

// One iteration of the pacing loop after its 1 ms sleep, given the clock reading (tests drive it
// with a virtual clock). Returns true when a frame boundary happened.
bool PacingStep(std::int64_t now);

// Manual pacing (tests and tools): no pacing thread runs and the game thread does not wait after
// present, so frames run as fast as they are asked for.
void SetManualPacing(bool manual);
bool IsManualPacing();

// The game thread's wait after present: counts the presented frame and parks until the next
// frame boundary releases it.
void WaitAfterPresent();

// Milliseconds since the run-time base (the movie clock and statistics read it).
std::int64_t RunTimeNow();

} // namespace Kernel
