// The device without a GPU: keeps the window sizes and paces frames, presents nothing.
#include "kernel/Application.h"
#include "kernel/FramePacing.h"
#include "kernel/Graphics.h"
#include "kernel/platform/OsWindow.h"

#include <atomic>

namespace Kernel::Graphics {
namespace {

std::atomic<int> s_windowW{kScreenWidth}, s_windowH{kScreenHeight};
std::atomic<int> s_savedW{kScreenWidth}, s_savedH{kScreenHeight};
// Nothing here sets this flag, so the window procedure does not hold back key presses for a
// pending switch.
std::atomic<bool> s_switchPending{false};

} // namespace

bool Initialize() { return true; }
void Finalize() {}
void RequestResize() {}
bool IsFullscreenSwitchPending() { return s_switchPending; }
void RequestFullscreenSwitch() {}
// Picks the monitor nearest to the main window and succeeds for every call, so rect must not be
// null.
bool GetMonitorRect(Rect* rect) {
    const Platform::ScreenRect m = Platform::GetMonitorRectNearest(Platform::GetMainWindowRect());
    *rect = {m.left, m.top, m.right, m.bottom};
    return true;
}
void GetWindowSize(int* width, int* height) {
    *width = s_windowW;
    *height = s_windowH;
}
void SetWindowSize(int width, int height) {
    s_windowW = width;
    s_windowH = height;
}
void SetSavedWindowSize(int width, int height) {
    s_savedW = width;
    s_savedH = height;
}
void GetSavedWindowSize(int* width, int* height) {
    *width = s_savedW;
    *height = s_savedH;
}
void FitWindow() {}
// Reports the logical screen size, which makes the fullscreen mouse scale 1280 / 1280 = 1.
void GetFullscreenImageSize(int* width, int* height) {
    *width = kScreenWidth;
    *height = kScreenHeight;
}

// The per-frame step runs before the wait, so the pad poll is done by the time the game thread
// resumes.
void EndFrame() {
    FrameStep();
    WaitAfterPresent();
}

} // namespace Kernel::Graphics
