/*
 * Defines the shared start-up and frame-loop state with its initial values, plus helpers for the
 * pad watch and the random seed.
 */
#include "foundation/core/GameGlobals.h"

std::atomic<std::int32_t> ExitRequest{0};
std::int32_t ResourceLoadState = 0;
std::atomic<std::uint64_t> LoaderThreadId{0};
std::int32_t SpeedSetting = 1;
bool PadWatch = false;
std::uint32_t PadLostFlags = 0;
bool SystemWindowOnTop = false;
float ScreenScale = 1.0f;
GameWork::GameRandomHandle GameRandom;

void ClearPadLostFlags() { PadLostFlags = 0; }

void SetPadWatch(bool watch) {
    PadWatch = watch;
    // Cleared on switching either way, so no old loss carries over.
    PadLostFlags = 0;
}

std::int32_t RandomSeedFromTime(int year, int month, int day, int hour, int minute, int second) {
    // 32-bit integer arithmetic, wrapping as the game always did.
    const std::uint32_t a = static_cast<std::uint32_t>(year + month + day);
    // The added ones keep midnight from giving a zero factor: at 0:00:00 b and c are both 1 and
    // the seed is a.
    const std::uint32_t b = static_cast<std::uint32_t>(second + minute + 1);
    const std::uint32_t c = static_cast<std::uint32_t>(hour + 1);
    return static_cast<std::int32_t>(a * b * c);
}
