// The application shell: the process entry and its window thread, the initialisation, end and
// main threads, the kernel start that creates every kernel object in a fixed order and the kernel
// exit that destroys them again, the window placement and the window procedure.
#pragma once

#include "kernel/memory/kstring.h"
#include "kernel/platform/OsWindow.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct SDL_Window;

namespace Kernel {

class CPad;
class CSound;

struct MouseState {
    std::atomic<std::uint8_t> left{0}, right{0}, middle{0};
    std::atomic<std::int32_t> x{0}, y{0};
    std::atomic<std::int32_t> wheel{0};
    std::atomic<std::int32_t> wheelRemainder{0};
    std::atomic<std::int32_t> offsetX{0}, offsetY{0};
    std::atomic<float> scaleX{1.0f}, scaleY{1.0f};
};
extern MouseState g_Mouse;

struct WindowRect {
    std::atomic<std::int32_t> left{0}, top{0}, right{0}, bottom{0};
};
// The window's position in window mode (used when leaving fullscreen).
extern WindowRect g_WindowedRect;

// Bit 0x1: not in a menu loop; bit 0x8: active and not being moved or sized. The pads are read
// only while the word is 15.
extern std::atomic<std::uint32_t> g_WindowState;

extern std::atomic<bool> QuitFlag;
extern std::atomic<bool> CloseEnabled;
extern std::atomic<bool> PadRebuildRequest;
// Set on the window thread when devices arrive or leave; the pad object's poll serves it. (A flag
// of its own, so the window thread never touches a pad object the game thread may be rebuilding.)
extern std::atomic<bool> PadRescanRequest;

// The kernel objects of the kernel start (null outside it).
extern CPad* g_Pad;
extern CSound* g_Sound;

using KeyHandler = std::function<void(std::uint32_t virtualKey)>;
// The key-down handler (called on the window thread); an empty function removes it.
void SetKeyDownHandler(KeyHandler handler);

// The program folder, ending with '/': the base of Setting.ini and the program's other paths.
const std::kstring& GetProgramFolder();
void SetProgramFolder(std::string_view folder);

// The devices the kernel start makes: the real ones (the window, the OpenGL renderer and the sound
// output), or the null ones (no window, no rendering, no sound output: resources are still made
// and measured, draws counted and sounds played through to their end). The real ones unless set.
enum class Devices { Real, Null };
void SetDevices(Devices devices);
Devices GetDevices();
// The devices named by the value of MASU_VIDEO: "null" for the null ones, unset or empty for the
// real ones. False for any other value.
bool DevicesFromName(const char* name, Devices* out);

SDL_Window* GetWindowHandle();
std::int64_t GetCounterFrequency();
bool IsCloseRequested();

// The process entry: runs the window thread's work and ends the process. gameMainLoop is the main
// thread's game body, which ends through ExitApplication.
[[noreturn]] void WinMain(void (*gameMainLoop)());

void Initialize();
// The kernel exit: stores the window placement and destroys the kernel objects in reverse order;
// then the end thread writes Setting.ini and ends the process.
[[noreturn]] void ExitApplication();
// The kernel exit without ending the process (ExitApplication's steps; used by tests).
void Finalize();
// The kernel's per-frame step, run after every present.
void FrameStep();

// Switches the window to full screen over its monitor, or back to a window at its saved place
// (the options' "Full Screen"). Settings::ScreenMode takes the new state at once; the window follows
// on the window thread.
void SwitchFullscreen(bool fullscreen);

void RestoreWindowPlacement();
// The window's frame when its client area of width x height stands with the frame's top-left
// corner at (x, y), for frame borders of the given widths.
Platform::ScreenRect WindowFrameAt(int x, int y, int width, int height, const Platform::ScreenRect& borders);
// Where a frame is placed on monitor m: at the monitor's top-left corner when it does not touch the
// monitor, else moved on each axis only as far as keeps 100 pixels of it on the monitor.
std::pair<int, int> PlaceOnMonitor(const Platform::ScreenRect& frame, const Platform::ScreenRect& m);
// The window's caption (UTF-8; an empty text without a window).
void SetWindowCaption(const char* caption);
const char* GetWindowCaption();
void UpdateMouseMapping();
void ResizeWindow(int width, int height);
std::int64_t WndProc(std::uint32_t message, std::uint64_t wParam, std::int64_t lParam);

// The steps of the kernel start and exit as they ran (for tests of their order).
std::vector<std::string> StartStopLog();

} // namespace Kernel
