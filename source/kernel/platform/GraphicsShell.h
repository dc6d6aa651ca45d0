// What the graphics device needs of the application shell. The shell installs its functions at
// start; without a shell (tests, tools) the device leaves the window as it is.
#pragma once

#include <cstdint>

namespace Kernel::Platform::GraphicsShell {

// Non-zero while the game shows fullscreen (a borderless window over the monitor).
extern bool (*IsFullscreen)();
// Resizes the window's client area in window mode.
extern void (*ResizeWindow)(std::uint32_t width, std::uint32_t height);
// The shell's update after the device has resized its buffers (mouse mapping and the like).
extern void (*AfterResize)();
// The kernel's per-frame step and the game thread's wait for the next frame, run after present.
extern void (*FrameStep)();
extern void (*WaitAfterPresent)();

} // namespace Kernel::Platform::GraphicsShell
