// The program's one window over SDL, and the window thread's message loop. SDL's events become
// the window messages of WindowMessages.h and go to the shell's window procedure; hooks see every
// raw SDL event too (the pads read keyboard and controllers from them).
#pragma once

#include <cstdint>
#include <functional>

union SDL_Event;
struct SDL_Window;

namespace Kernel::Platform {

using WindowProc = std::int64_t (*)(std::uint32_t message, std::uint64_t wParam, std::int64_t lParam);
using EventHook = void (*)(const SDL_Event& event);

// Initialises SDL's video, events and controllers and creates the hidden window.
// Returns false with SDL's error text on failure.
bool CreateMainWindow(const char** error);
// Initialises SDL's events and controllers only, for the null devices: no video, no window (the
// window operations then do nothing, MainWindow is null). False with SDL's error text on failure.
bool StartWithoutWindow(const char** error);
void DestroyMainWindow();
SDL_Window* MainWindow();

// Runs the message loop on the calling (window) thread until WM_QUIT has been handled by the
// window procedure and PostQuitMessage has been called.
void RunMessageLoop(WindowProc proc);
// What the message loop does with one SDL event: the hooks see it, then its window message goes to
// the window procedure. The screen tests type on the keyboard through it.
void DispatchEvent(const SDL_Event& event, WindowProc proc);
void PostQuitMessage(int exitCode);

// Queues a message for the window procedure; any thread.
void PostWindowMessage(std::uint32_t message, std::uint64_t wParam, std::int64_t lParam);
// Runs a function on the window thread (window operations belong to it).
void RunOnWindowThread(std::function<void()> fn);

// Registers a function that sees every SDL event on the window thread.
void AddEventHook(EventHook hook);
void RemoveEventHook(EventHook hook);

// The default handling of messages the window procedure does not handle itself
// (Alt+F4 closes the window).
std::int64_t DefWindowProc(std::uint32_t message, std::uint64_t wParam, std::int64_t lParam);

// SIGINT and SIGTERM act like closing the window.
void InstallCloseSignals();

// Window operations; they run on the window thread.
struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};
void ShowMainWindow(bool maximized);
// The window's caption (UTF-8): set at once on the thread that made the window, otherwise on the
// window thread. MainWindowCaption gives the window's caption as it stands.
void SetMainWindowCaption(const char* caption);
const char* MainWindowCaption();
void SetMainWindowFullscreen(bool fullscreen);
void SetMainWindowRect(int x, int y, int width, int height);
// The window's outer position and client size (any thread).
ScreenRect GetMainWindowRect();
// The position the window takes when it is neither maximised nor fullscreen: its place now, or
// the place it had before it was maximised or made fullscreen.
ScreenRect GetMainWindowNormalRect();
bool IsMainWindowMaximized();
// The widths of the window's frame around its client area (all 0 without a frame or a window).
ScreenRect GetMainWindowBorders();
// The desktop rectangle of the display nearest to the rectangle (the primary display when none).
ScreenRect GetMonitorRectNearest(const ScreenRect& rect);
// The primary display's size.
void GetSystemScreenSize(int* width, int* height);

} // namespace Kernel::Platform
