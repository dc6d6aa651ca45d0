// Game-wide state of the start-up and the frame loop.
#pragma once

#include "foundation/records/GameRandomHandle.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class CRandom;

// 0 none, 1 exit requested (Esc or the title menu), 2 exit question shown. Every frame is frozen
// while it is not 0. Written by the key handler on the window thread.
extern std::atomic<std::int32_t> ExitRequest;
// 0 resident resources not loaded, 1 the loader thread has been started, -1 reloaded.
extern std::int32_t ResourceLoadState;
// The id of the running "Load Thread"; 0 when none runs (the loader clears it as its last act).
extern std::atomic<std::uint64_t> LoaderThreadId;
// The game speed word: bit 8 set is fast mode (low byte the battle speed factor); otherwise the
// number of frames per game update.
extern std::int32_t SpeedSetting;
// While set, every frame checks that each player's pad is still connected.
extern bool PadWatch;
// Bit 8+i set when player i's pad was found disconnected.
extern std::uint32_t PadLostFlags;
// While set, window slot 0 is drawn by the frame end above the fade.
extern bool SystemWindowOnTop;
extern float ScreenScale;
// The game's random generator: the one of the current game state.
extern GameWork::GameRandomHandle GameRandom;

void ClearPadLostFlags();
void SetPadWatch(bool watch);

// The seed of the game's random generator from the local date and time.
std::int32_t RandomSeedFromTime(int year, int month, int day, int hour, int minute, int second);
