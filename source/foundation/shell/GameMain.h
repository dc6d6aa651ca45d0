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

// Services of higher layers that the frame loop calls when they are installed.
struct GameLoopHooks {
    // Online: the matching layer's update and the re-send of a refused message.
    std::function<void()> networkUpdate;
    // Online: pad synchronisation of the frame (after the words are set aside).
    std::function<void()> syncGamepad;
    // True while fast-forward is held on a skippable turn (the board game's flags 0x30000).
    std::function<bool()> fastForward;
    // Extra freeze reasons: the pad-lost notice or the key configuration is showing.
    std::function<bool()> frozen;
    // Frame-end services in their order: window slot 0 on top, the fast-forward overlay, the
    // network icon, the key configuration, the pad-lost notice.
    std::function<void()> systemWindowOnTop, fastForwardOverlay, netIcon, keyConfig, padLostNotice;
    // The exit question: opens its window, and steps it (returns false once it has closed).
    std::function<void()> openExitWindow;
    std::function<bool()> updateExitWindow;
    // Start-up loads of later layers (fonts, window parts, glyph dictionaries, field resources),
    // run on the "Load Thread".
    std::function<void()> loadResources;
    // Releases of later layers at shutdown.
    std::function<void()> releaseResources;
    // The F1 key's key configuration request (only while the board game runs).
    std::function<void()> requestKeyConfig;
};
extern GameLoopHooks GameHooksLoop;

// Runs the game without the frame pacing and without ending the process, for tests: start-up,
// then frames on demand, then the shutdown. The kernel must have been initialised.
namespace GameHarness {
// Runs before every frame's update (tests put their scripted input into the pad slots here).
extern std::function<void()> beforeFrame;
void Start();
bool Frame();
void Shutdown();
} // namespace GameHarness
