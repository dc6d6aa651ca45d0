#pragma once

// The game thread's body: start-up, one frame after another until the window is closed, then the
// orderly shutdown (which ends the process through the kernel exit).
void GameMainLoop();
// One frame of the loop (the frame end included); false when the game must shut down.
bool GameFrame();
// Waits for the game's workers and releases what the game holds, before the kernel exit.
void GameShutdown();
