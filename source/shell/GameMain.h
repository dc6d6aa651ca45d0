// The life of the game on the kernel's game thread: start-up, one frame after another, and the
// orderly shutdown, with the start-up loader thread and the keyboard handler for Esc and F1.
#pragma once

#include <cstdint>
#include <functional>

// The body of the game thread; never returns.
void GameMainLoop();
void GameStartup();
// One frame: the game update (unless frozen or held) and the frame end. Returns false once the
// close test has passed (the caller then shuts down).
bool GameFrame();
// The second half of every frame; false when closing has been requested.
bool GameFrameEnd();
void GameShutdown();
// Body of the "Load Thread" that the logo mode starts once per run.
void StartupLoader(void*);
void StartResourceReloadThread();
// The kernel's key-down handler (window thread): Esc asks to quit, F1 asks for the key
// configuration during a board game.
void OnKeyDown(std::uint32_t virtualKey);
void InstallKeyHandler();
// One frame of a modal screen that holds the game thread (the text-input dialog): draw draws it
// over the game's last picture, the frame is presented at the game's pace and the next one prepared. No
// mode update and no frame end of the game run. False once closing the window has been requested.
bool PresentModalFrame(const std::function<void()>& draw);

// Runs the game without the frame pacing and without ending the process, for tests: start-up,
// then frames on demand, then the shutdown. The kernel must have been initialised.
namespace GameHarness {
// Runs before every frame's update (tests put their scripted input into the pad slots here).
extern std::function<void()> beforeFrame;
void Start();
bool Frame();
void Shutdown();
} // namespace GameHarness
