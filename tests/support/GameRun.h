#pragma once

#include "support/GraphicsDevice.h"

namespace TestSupport {

// The whole program in the test process: the devices (the real ones for tests that look at the
// picture; the null ones for everything else: resources are made and measured, draws counted, and
// a frame costs a fraction of a rendered one), the kernel with frames that do not wait for
// the pacing, the game's modes and the game start-up. Frames then run with GameHarness::Frame.
// Returns false (with a test failure) when the window or SDL cannot be started.
bool StartGame(Device device = Device::Null);
// The game's shutdown and the kernel exit, without ending the process; the real devices are the
// kernel's choice again.
void StopGame();

} // namespace TestSupport
