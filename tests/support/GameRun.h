#pragma once

#include "support/GraphicsDevice.h"

#include <functional>

namespace TestSupport {

// The whole program in the test process: the devices (the real ones for tests that look at the
// picture; the null ones for everything else: resources are made and measured, draws counted, and
// a frame costs a fraction of a rendered one), the kernel with frames that do not wait for
// the pacing, the game's modes and the game start-up. Frames then run with GameHarness::Frame.
// The renderer draws on demand (Kernel::Graphics::SetDrawOnDemand): only the frames a test captures
// or asks for with DrawNextFrame are rasterised, and a capture or read-back of a picture that lacks
// a frame not drawn comes back empty, so a test that looks at a picture says which frames it needs.
// Returns false (with a test failure) when the window or SDL cannot be started.
bool StartGame(Device device = Device::Null);
// The game's shutdown and the kernel exit, without ending the process; the real devices are the
// kernel's choice again.
void StopGame();

// Asks for a new title mode until it is the current mode with no switch pending, within budget
// frames a request. The start-up's logo asks for the movie when it ends; doing so while the title's request
// waits for its fade, it takes the title's place, and the title is asked for again. False (with a
// test failure) when the title does not come.
bool EnterTitleMode(const std::function<bool()>& isTitle, int budget = 300);

} // namespace TestSupport
