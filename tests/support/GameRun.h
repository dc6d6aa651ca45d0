#pragma once

namespace TestSupport {

// The whole program in the test process: the real window (offscreen) and renderer, the kernel with
// frames that do not wait for the pacing, the game's modes and the game start-up. Frames then run
// with GameHarness::Frame.
// Returns false (with a test failure) when the window cannot be made.
bool StartGame();
// The game's shutdown and the kernel exit, without ending the process.
void StopGame();

} // namespace TestSupport
