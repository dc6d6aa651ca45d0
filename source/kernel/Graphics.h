// The graphics device as the shell and the frame end see it.
#pragma once

#include <cstdint>

namespace Kernel::Graphics {

struct Rect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The logical screen the game draws into.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

// Made and destroyed on the game thread by the kernel start and exit.
bool Initialize();
void Finalize();

// Window-size and fullscreen requests of the window procedure (window thread).
void RequestResize();
bool IsFullscreenSwitchPending();
void RequestFullscreenSwitch();
// The desktop rectangle of the window's output; false without a graphics object.
bool GetMonitorRect(Rect* rect);
void GetWindowSize(int* width, int* height);
void SetWindowSize(int width, int height);
void SetSavedWindowSize(int width, int height);
void GetSavedWindowSize(int* width, int* height);
void FitWindow();
void GetFullscreenImageSize(int* width, int* height);

// The frame end: presents the picture, runs the kernel's per-frame step and parks the game thread
// until the next frame boundary.
void EndFrame();

} // namespace Kernel::Graphics
