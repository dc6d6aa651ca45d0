/*
 * Connects SDL to a window procedure: SDL events are translated into window messages, and messages
 * or functions posted from other threads go through a locked queue that RunMessageLoop empties on
 * its own thread. DispatchEvent shows an event to the hooks before Translate passes it on.
 * CreateMainWindow or StartWithoutWindow comes first, since InitSdl registers the event that wakes
 * the loop. The window's normal rectangle is kept beside SDL's own state, under s_placeMutex,
 * because the current position no longer tells it once the window is maximised or fullscreen.
 */
#include "kernel/platform/OsWindow.h"

#include "kernel/platform/VirtualKeys.h"
#include "kernel/platform/WindowMessages.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace Kernel::Platform {
namespace OsWindowLocal {

// One queue entry: a function when fn is set, otherwise a message for the window procedure.
struct Posted {
    std::uint32_t message;
    std::uint64_t wParam;
    std::int64_t lParam;
    std::function<void()> fn;
};

std::mutex s_queueMutex;
std::deque<Posted> s_queue;
std::mutex s_hookMutex;
std::vector<EventHook> s_hooks;
SDL_Window* s_window = nullptr;
SDL_threadID s_windowMaker = 0;
// The window's place while it is neither maximised nor fullscreen, kept from its moves; and whether
// the last window event said maximised (a window whose system has no maximising keeps SDL's flag
// clear, so the events count too).
std::mutex s_placeMutex;
ScreenRect s_normalRect;
bool s_maximizedByEvent = false;
std::atomic<bool> s_quit{false};
// Written in a signal handler, where locking a mutex or calling SDL is not allowed; the loop turns
// it into WM_CLOSE at the start of a pass.
volatile std::sig_atomic_t s_closeSignal = 0;
Uint32 s_wakeEvent = 0;

void OnCloseSignal(int) {
    s_closeSignal = 1;
}

void WakeLoop() {
    // 0 means SDL has not been started here, and the highest value means SDL_RegisterEvents had no
    // number left. Without a wake event the queue is still emptied, once the loop's 5 ms wait
    // ends.
    if (s_wakeEvent == 0 || s_wakeEvent == static_cast<Uint32>(-1)) return;
    SDL_Event e{};
    e.type = s_wakeEvent;
    SDL_PushEvent(&e);
}

bool Maximized() {
    // Call with s_placeMutex held, since NoteMaximized changes the event flag under it.
    return s_maximizedByEvent || (s_window && (SDL_GetWindowFlags(s_window) & SDL_WINDOW_MAXIMIZED));
}

bool Fullscreen() {
    return s_window &&
           (SDL_GetWindowFlags(s_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP));
}

// A move of a window in its normal state is its new normal place; a maximised or fullscreen
// window's moves are not.
void NoteMove(int x, int y) {
    std::lock_guard lock(s_placeMutex);
    if (Maximized() || Fullscreen()) return;
    // The event brings only a position, so the size is taken from the stored rectangle: {16, 4,
    // 1296, 724} moved to 100, 50 becomes {100, 50, 1380, 770}.
    const int w = s_normalRect.right - s_normalRect.left, h = s_normalRect.bottom - s_normalRect.top;
    s_normalRect = {x, y, x + w, y + h};
}

void NoteMaximized(bool maximized) {
    std::lock_guard lock(s_placeMutex);
    s_maximizedByEvent = maximized;
}

void Translate(const SDL_Event& e, WindowProc proc) {
    switch (e.type) {
    case SDL_QUIT:
        proc(WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            proc(WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT_MOVED:
            NoteMove(e.window.data1, e.window.data2);
            proc(WM_MOVE, 0, MakePointParam(e.window.data1, e.window.data2));
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            NoteMaximized(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            NoteMaximized(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            proc(WM_SIZE, 0, MakePointParam(e.window.data1, e.window.data2));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            proc(WM_SETFOCUS, 0, 0);
            proc(WM_ACTIVATEAPP, 1, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            proc(WM_ACTIVATEAPP, 0, 0);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            proc(WM_MOUSELEAVE, 0, 0);
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN: {
        // With Alt down the message is sent even when the key's code is 0; without Alt a code of 0
        // is dropped. Auto-repeat is marked in lParam.
        const std::uint32_t vk = VirtualKeyFromSdl(e.key.keysym.sym);
        const std::int64_t l = e.key.repeat ? KEY_REPEAT_BIT : 0;
        if (e.key.keysym.mod & KMOD_ALT)
            proc(WM_SYSKEYDOWN, vk, l);
        else if (vk != 0)
            proc(WM_KEYDOWN, vk, l);
        break;
    }
    case SDL_MOUSEMOTION:
        proc(WM_MOUSEMOVE, 0, MakePointParam(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const std::int64_t at = MakePointParam(e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_LEFT)
            proc(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0, at);
        else if (e.button.button == SDL_BUTTON_RIGHT)
            proc(down ? WM_RBUTTONDOWN : WM_RBUTTONUP, 0, at);
        else if (e.button.button == SDL_BUTTON_MIDDLE)
            proc(down ? WM_MBUTTONDOWN : WM_MBUTTONUP, 0, at);
        break;
    }
    case SDL_MOUSEWHEEL: {
        // A wheel step counts 120 and goes into bits 16 to 31 of wParam as a 16-bit two's
        // complement number: y = -1 gives -120, which is 0xFF88, so wParam is 0xFF880000.
        const int delta = e.wheel.y * 120;
        proc(WM_MOUSEWHEEL, static_cast<std::uint64_t>(static_cast<std::uint16_t>(delta)) << 16, 0);
        break;
    }
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        // Plugging in one pad can bring both a joystick and a controller event, so this message
        // may arrive more than once for it.
        proc(WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
        break;
    default:
        break;
    }
}

} // namespace OsWindowLocal

namespace OsWindowLocal {

bool InitSdl(Uint32 video, const char** error) {
    // The hints are set before SDL_Init so that they count when it starts. The first keeps SDL
    // from installing its own SIGINT and SIGTERM handlers, which would compete with
    // InstallCloseSignals; the second lets pads report while the window has no focus.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(video | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    s_wakeEvent = SDL_RegisterEvents(1);
    return true;
}

} // namespace OsWindowLocal

bool StartWithoutWindow(const char** error) {
    OsWindowLocal::s_window = nullptr;
    return OsWindowLocal::InitSdl(0, error);
}

bool CreateMainWindow(const char** error) {
    if (!OsWindowLocal::InitSdl(SDL_INIT_VIDEO, error)) return false;
    // Where no display server answers, SDL falls back to a driver that draws into memory: the game
    // would run on unseen. Only a driver asked for by name (tests ask for "offscreen") may do that.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((asked == nullptr || *asked == '\0') && driver != nullptr &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        if (error) {
            // A display named in the environment that does not answer is named, so that the player
            // looks at that name rather than for a missing variable.
            static std::string text;
            // The caller's error pointer will point into this static string, so the text outlives
            // the call.
            text = "No display was found (";
            std::string named;
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
                const char* value = SDL_getenv(name);
                if (value == nullptr || *value == '\0') continue;
                named += (named.empty() ? "" : ", ") + std::string(name) + "=\"" + value + "\"";
            }
            text += named.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : named + " does not answer";
            text += "). To run the game without a window, set MASU_VIDEO=null.";
            *error = text.c_str();
        }
        SDL_Quit();
        return false;
    }
    // SDL needs the context attributes before it creates an OpenGL window, so they come first: a
    // core profile of version 4.3.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    OsWindowLocal::s_window =
        SDL_CreateWindow("", 16, 4, 1280, 720, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!OsWindowLocal::s_window) {
        if (error) *error = SDL_GetError();
        return false;
    }
    OsWindowLocal::s_windowMaker = SDL_ThreadID();
    {
        std::lock_guard lock(OsWindowLocal::s_placeMutex);
        // The same place and size as in the SDL_CreateWindow call, so that the first move event
        // finds a size to keep.
        OsWindowLocal::s_normalRect = {16, 4, 16 + 1280, 4 + 720};
        OsWindowLocal::s_maximizedByEvent = false;
    }
    return true;
}

void DestroyMainWindow() {
    if (OsWindowLocal::s_window) SDL_DestroyWindow(OsWindowLocal::s_window);
    OsWindowLocal::s_window = nullptr;
    std::lock_guard lock(OsWindowLocal::s_placeMutex);
    OsWindowLocal::s_maximizedByEvent = false;
}

SDL_Window* MainWindow() {
    return OsWindowLocal::s_window;
}

void PostQuitMessage(int) {
    // Only raises the flag; the exit code is not kept. The loop ends when it next looks at the
    // flag.
    OsWindowLocal::s_quit = true;
}

void PostWindowMessage(std::uint32_t message, std::uint64_t wParam, std::int64_t lParam) {
    {
        std::lock_guard lock(OsWindowLocal::s_queueMutex);
        OsWindowLocal::s_queue.push_back({message, wParam, lParam, {}});
    }
    OsWindowLocal::WakeLoop();
}

void RunOnWindowThread(std::function<void()> fn) {
    {
        std::lock_guard lock(OsWindowLocal::s_queueMutex);
        // An empty fn would be taken for message 0 by the loop and go to the window procedure.
        OsWindowLocal::s_queue.push_back({0, 0, 0, std::move(fn)});
    }
    OsWindowLocal::WakeLoop();
}

void AddEventHook(EventHook hook) {
    std::lock_guard lock(OsWindowLocal::s_hookMutex);
    // A hook added twice is called twice for an event; RemoveEventHook takes out both entries.
    OsWindowLocal::s_hooks.push_back(hook);
}

void RemoveEventHook(EventHook hook) {
    std::lock_guard lock(OsWindowLocal::s_hookMutex);
    OsWindowLocal::s_hooks.erase(std::remove(OsWindowLocal::s_hooks.begin(), OsWindowLocal::s_hooks.end(), hook), OsWindowLocal::s_hooks.end());
}

std::int64_t DefWindowProc(std::uint32_t message, std::uint64_t wParam, std::int64_t) {
    // Posted rather than handled here, so WM_CLOSE reaches the window procedure in a later pass of
    // the loop, not from inside the key message.
    if (message == WM_SYSKEYDOWN && wParam == VK_F4) PostWindowMessage(WM_CLOSE, 0, 0);
    return 0;
}

void InstallCloseSignals() {
    struct sigaction sa {};
    sa.sa_handler = OsWindowLocal::OnCloseSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

void RunMessageLoop(WindowProc proc) {
    while (!OsWindowLocal::s_quit) {
        if (OsWindowLocal::s_closeSignal) {
            OsWindowLocal::s_closeSignal = 0;
            proc(WM_CLOSE, 0, 0);
        }
        std::deque<OsWindowLocal::Posted> posted;
        {
            std::lock_guard lock(OsWindowLocal::s_queueMutex);
            // Taking the whole queue at once lets the entries run without the lock, so they may
            // post more; what they post waits for the next pass.
            posted.swap(OsWindowLocal::s_queue);
        }
        for (OsWindowLocal::Posted& p : posted) {
            if (p.fn)
                p.fn();
            else
                proc(p.message, p.wParam, p.lParam);
            // Quitting drops the entries still left in this batch.
            if (OsWindowLocal::s_quit) return;
        }
        SDL_Event e;
        // Waits at most 5 ms so that a close signal, which pushes no SDL event, is noticed soon.
        // Whatever SDL has queued is then dispatched before the flags and the posted queue are
        // looked at again.
        if (SDL_WaitEventTimeout(&e, 5)) {
            do {
                if (e.type != OsWindowLocal::s_wakeEvent) DispatchEvent(e, proc);
            } while (SDL_PollEvent(&e));
        }
    }
}

void DispatchEvent(const SDL_Event& event, WindowProc proc) {
    {
        // The lock is held while the hooks run and is not recursive, so a hook must not call
        // AddEventHook, RemoveEventHook or DispatchEvent. It is released before the window
        // procedure runs, which may call them.
        std::lock_guard lock(OsWindowLocal::s_hookMutex);
        for (EventHook hook : OsWindowLocal::s_hooks)
            hook(event);
    }
    OsWindowLocal::Translate(event, proc);
}

void ShowMainWindow(bool maximized) {
    RunOnWindowThread([maximized] {
        // Checked when the function runs, since the window may have been destroyed after it was
        // queued.
        if (!OsWindowLocal::s_window) return;
        SDL_ShowWindow(OsWindowLocal::s_window);
        if (maximized) SDL_MaximizeWindow(OsWindowLocal::s_window);
        SDL_RaiseWindow(OsWindowLocal::s_window);
    });
}

void SetMainWindowFullscreen(bool fullscreen) {
    // Calls SDL at once on the calling thread, unlike ShowMainWindow, so the caller has to be on
    // the window thread.
    if (OsWindowLocal::s_window) SDL_SetWindowFullscreen(OsWindowLocal::s_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SetMainWindowCaption(const char* caption) {
    if (!OsWindowLocal::s_window || !caption) return;
    if (SDL_ThreadID() == OsWindowLocal::s_windowMaker) {
        SDL_SetWindowTitle(OsWindowLocal::s_window, caption);
        return;
    }
    // The text is copied because the caller's buffer may be gone by the time the function runs.
    RunOnWindowThread([text = std::string(caption)] {
        if (OsWindowLocal::s_window) SDL_SetWindowTitle(OsWindowLocal::s_window, text.c_str());
    });
}

const char* MainWindowCaption() {
    return OsWindowLocal::s_window ? SDL_GetWindowTitle(OsWindowLocal::s_window) : "";
}

void SetMainWindowRect(int x, int y, int width, int height) {
    if (!OsWindowLocal::s_window) return;
    SDL_SetWindowPosition(OsWindowLocal::s_window, x, y);
    if (width > 0 && height > 0) SDL_SetWindowSize(OsWindowLocal::s_window, width, height);
    std::lock_guard lock(OsWindowLocal::s_placeMutex);
    if (OsWindowLocal::Maximized() || OsWindowLocal::Fullscreen()) return;
    int w = width, h = height;
    // Without a usable size only the position was changed, so the window's present size completes
    // the rectangle.
    if (w <= 0 || h <= 0) SDL_GetWindowSize(OsWindowLocal::s_window, &w, &h);
    OsWindowLocal::s_normalRect = {x, y, x + w, y + h};
}

ScreenRect GetMainWindowRect() {
    ScreenRect r;
    if (!OsWindowLocal::s_window) return r;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(OsWindowLocal::s_window, &x, &y);
    SDL_GetWindowSize(OsWindowLocal::s_window, &w, &h);
    return {x, y, x + w, y + h};
}

ScreenRect GetMainWindowNormalRect() {
    if (!OsWindowLocal::s_window) return {};
    std::lock_guard lock(OsWindowLocal::s_placeMutex);
    // GetMainWindowRect takes no lock, so it can be called while s_placeMutex is held.
    if (!OsWindowLocal::Maximized() && !OsWindowLocal::Fullscreen()) return GetMainWindowRect();
    return OsWindowLocal::s_normalRect;
}

bool IsMainWindowMaximized() {
    std::lock_guard lock(OsWindowLocal::s_placeMutex);
    return OsWindowLocal::s_window && OsWindowLocal::Maximized();
}

ScreenRect GetMainWindowBorders() {
    ScreenRect borders;
    if (!OsWindowLocal::s_window ||
        SDL_GetWindowBordersSize(OsWindowLocal::s_window, &borders.top, &borders.left, &borders.bottom,
                                 &borders.right) != 0)
        return {};
    return borders;
}

ScreenRect GetMonitorRectNearest(const ScreenRect& rect) {
    const int displays = SDL_GetNumVideoDisplays();
    ScreenRect best{0, 0, 1280, 720};
    long bestDistance = -1;
    for (int i = 0; i < displays; ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(i, &b) != 0) continue;
        const ScreenRect m{b.x, b.y, b.x + b.w, b.y + b.h};
        // The gap between the two rectangles along one axis, 0 where they overlap or touch. A
        // rectangle from x 2000 to 2500 has dx 80 to a display spanning 0 to 1920, and dx 0 to one
        // spanning 1920 to 3840.
        const long dx = rect.right < m.left   ? m.left - rect.right
                        : rect.left > m.right ? rect.left - m.right
                                              : 0;
        const long dy = rect.bottom < m.top   ? m.top - rect.bottom
                        : rect.top > m.bottom ? rect.top - m.bottom
                                              : 0;
        const long distance = dx * dx + dy * dy;
        // A negative bestDistance means no display has been measured yet; on a tie the display
        // with the lower index stays.
        if (bestDistance < 0 || distance < bestDistance) {
            best = m;
            bestDistance = distance;
        }
    }
    return best;
}

void GetSystemScreenSize(int* width, int* height) {
    SDL_Rect b{0, 0, 1280, 720};
    // Without video, as after StartWithoutWindow, or without a display, the size stays 1280 by
    // 720.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumVideoDisplays() > 0) SDL_GetDisplayBounds(0, &b);
    *width = b.w;
    *height = b.h;
}

} // namespace Kernel::Platform
