/*
 * Starts, runs and ends the program across several threads. The window thread creates the window
 * and pumps messages, while a start thread loads the settings and launches the game thread and the
 * end thread. The game thread builds the kernel, runs the game loop and tears the kernel down in
 * ExitApplication. That releases the end thread, which saves the settings and asks the message
 * loop to quit. Atomic flags and window-thread calls link the threads.
 */
#include "kernel/app/Application.h"

#include "kernel/thread/CEventFlagBase.h"
#include "kernel/thread/CEventQueueBase.h"
#include "kernel/file/CFile.h"
#include "kernel/input/CPad.h"
#include "kernel/thread/CSemaphore.h"
#include "kernel/sound/CSound.h"
#include "kernel/thread/CThread.h"
#include "kernel/input/CTouchPanel.h"
#include "kernel/app/ErrorReport.h"
#include "kernel/thread/FramePacing.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/memory/KernelMemory.h"
#include "kernel/movie/Movie.h"
#include "kernel/movie/MovieDevices.h"
#include "kernel/file/Settings.h"
#include "kernel/memory/QXAllocator.h"
#include "kernel/platform/OsClock.h"
#include "kernel/platform/OsFile.h"
#include "kernel/platform/OsThread.h"
#include "kernel/platform/OsWindow.h"
#include "kernel/platform/VirtualKeys.h"
#include "kernel/platform/WindowMessages.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <unistd.h>

namespace Kernel {

MouseState g_Mouse;
WindowRect g_WindowedRect;
// Bit 0x8 is cleared while the application is inactive or the window is being dragged or sized,
// and bit 0x1 while a menu is open. The other two starting bits are not changed in the window
// procedure.
std::atomic<std::uint32_t> g_WindowState{15};
std::atomic<bool> QuitFlag{false};
std::atomic<bool> CloseEnabled{false};
std::atomic<bool> PadRebuildRequest{false};
// Set by the window procedure when the system's device list changes. It is separate from
// PadRebuildRequest, which makes FrameStep replace the whole pad.
std::atomic<bool> PadRescanRequest{false};
CPad* g_Pad = nullptr;
CSound* g_Sound = nullptr;

namespace ApplicationLocal {

std::kstring s_programFolder;
std::mutex s_keyHandlerMutex;
KeyHandler s_keyHandler;
void (*s_gameMainLoop)() = nullptr;
// Counts the game and end threads as they start, so 2 means both are up. Later it carries the
// result of saving the settings: 0 for success, -1 for failure.
std::atomic<std::int32_t> s_started{0};
std::atomic<bool> s_endThreadResumed{false};
std::atomic<bool> s_endThreadDone{false};
CTouchPanel* s_touchPanel = nullptr;
CEventFlagBase* s_eventFlags = nullptr;
CEventQueueBase* s_eventQueues = nullptr;
std::uint64_t s_fileUtilityThreadId = 0;
std::atomic<bool> s_fileUtilityStop{false};
std::atomic<bool> s_fileUtilityRunning{false};
int s_systemScreenW = 1280, s_systemScreenH = 720;
std::atomic<Devices> s_devices{Devices::Real};

std::mutex s_logMutex;
std::vector<std::string> s_log;

void Log(const char* step) {
    std::lock_guard lock(s_logMutex);
    s_log.emplace_back(step);
}

// The "FileUtility Thread" serves a queue of synchronous reads for other threads; nothing in the
// program queues work on it, so it parks until the kernel exit resumes it to stop.
void FileUtilityThreadMain(void*) {
    while (true) {
        // The stop flag is tested after each wake, so a resume without a stop request just parks
        // the thread again.
        CThread::Suspend(CThread::GetCurrentId());
        if (s_fileUtilityStop) break;
    }
    s_fileUtilityStop = false;
    // Finalize waits for this flag and also for the thread's record to disappear, because the
    // thread is still running its last lines here.
    s_fileUtilityRunning = false;
    g_Thread->ExitThread();
}

void Fullscreen() {
    // Set before the window changes, so that a WM_MOVE handled afterwards is ignored and
    // g_WindowedRect keeps the position to come back to.
    Settings::ScreenMode = 1;
    Platform::SetMainWindowFullscreen(true);
    Graphics::RequestResize();
    Graphics::RequestFullscreenSwitch();
}

void FullscreenToWindow() {
    Platform::SetMainWindowFullscreen(false);
    int w = 0, h = 0;
    Graphics::GetWindowSize(&w, &h);
    // The position comes from the remembered rectangle but the size from the graphics side; the
    // right and bottom of g_WindowedRect are not used.
    Platform::SetMainWindowRect(g_WindowedRect.left, g_WindowedRect.top, w, h);
    Settings::ScreenMode = 0;
    Graphics::RequestResize();
    Graphics::RequestFullscreenSwitch();
}

void MainThreadBody() {
    Initialize();
    Platform::ShowMainWindow(Settings::RememberWindow != 0 && Settings::WindowMaximize != 0);
    s_gameMainLoop();
    // The game loop ends through ExitApplication; a loop that returns ends the same way.
    ExitApplication();
}

void MainThreadEntry(void*) {
    // Waits until the end thread has counted itself too, so the game does not start without the
    // thread that will save its settings.
    ++s_started;
    while (s_started < 2) Platform::OsSleepMs(1);
    MainThreadBody();
}

void EndThreadEntry(void*) {
    ++s_started;
    while (!s_endThreadResumed) Platform::OsSleepMs(1);
    // The main thread sleeps for good after the kernel exit; Setting.ini is written here.
    s_started = SaveSettings(s_programFolder) ? 0 : -1;
    Platform::OsSleepMs(300);
    // Posted after the save, since the quit message ends the loop that leads to process exit. The
    // done flag follows last and is what WinMain waits for.
    Platform::PostWindowMessage(WM_QUIT, 0, 0);
    s_endThreadDone = true;
}

void InitializeThreadEntry(void*) {
    // The settings load before either thread starts, because the game thread reads them while it
    // restores and shows the window.
    LoadSettings(s_programFolder);
    if (!Platform::StartOsThread(&EndThreadEntry, nullptr, 0x100000)) KERNEL_FATAL("_beginthreadex() error.\n");
    if (!Platform::StartOsThread(&MainThreadEntry, nullptr, 0x100000)) KERNEL_FATAL("_beginthreadex() error.\n");
    while (static_cast<std::uint32_t>(s_started.load()) < 2) Platform::OsSleepMs(1);
    // The wait above compares the counter as unsigned, so -1 reads as 4294967295 and ends it as
    // well. A negative value means a failure, and the message loop is told to quit.
    if (s_started < 0) Platform::PostWindowMessage(WM_QUIT, 0, 0);
}

} // namespace ApplicationLocal

void SetKeyDownHandler(KeyHandler handler) {
    std::lock_guard lock(ApplicationLocal::s_keyHandlerMutex);
    ApplicationLocal::s_keyHandler = std::move(handler);
}

void SwitchFullscreen(bool fullscreen) {
    // The mode changes at once on the calling thread, so code that reads ScreenMode sees the new
    // value even before the window thread has done the switch.
    Settings::ScreenMode = fullscreen ? 1 : 0;
    Platform::RunOnWindowThread(fullscreen ? &ApplicationLocal::Fullscreen
                                           : &ApplicationLocal::FullscreenToWindow);
}

const std::kstring& GetProgramFolder() { return ApplicationLocal::s_programFolder; }
void SetProgramFolder(std::string_view folder) { ApplicationLocal::s_programFolder = folder; }
void SetDevices(Devices devices) { ApplicationLocal::s_devices = devices; }
Devices GetDevices() { return ApplicationLocal::s_devices; }

// A null or empty name selects the real devices and "null" the null ones. Any other name returns
// false and leaves *out untouched; the comparison is case-sensitive.
bool DevicesFromName(const char* name, Devices* out) {
    if (name == nullptr || *name == '\0') {
        *out = Devices::Real;
        return true;
    }
    if (std::strcmp(name, "null") == 0) {
        *out = Devices::Null;
        return true;
    }
    return false;
}

SDL_Window* GetWindowHandle() { return Platform::MainWindow(); }
std::int64_t GetCounterFrequency() { return Platform::CounterFrequency(); }
// A close request counts only once Initialize has set CloseEnabled. An earlier one stays in
// QuitFlag and shows up then.
bool IsCloseRequested() { return QuitFlag && CloseEnabled; }

std::vector<std::string> StartStopLog() {
    std::lock_guard lock(ApplicationLocal::s_logMutex);
    return ApplicationLocal::s_log;
}

// Runs on the window thread and does not return. The devices are chosen before the window because
// a null run starts SDL without one.
void WinMain(void (*gameMainLoop)()) {
    ApplicationLocal::s_gameMainLoop = gameMainLoop;
    g_WindowedRect.left = g_WindowedRect.top = g_WindowedRect.right = g_WindowedRect.bottom = 0;
    g_WindowState = 15;
    ApplicationLocal::s_programFolder = Platform::ExecutableFolder();
    std::srand(static_cast<unsigned>(Platform::TickCountMs()));
    Platform::InstallCloseSignals();
    const char* video = std::getenv("MASU_VIDEO");
    Devices devices = Devices::Real;
    if (!DevicesFromName(video, &devices))
        KERNEL_FATAL("MASU_VIDEO=\"%s\" is not known: set it to \"null\" to run without a display, or leave it "
                     "unset.\n",
                     video);
    SetDevices(devices);
    const char* error = "";
    if (devices == Devices::Null) {
        if (!Platform::StartWithoutWindow(&error)) KERNEL_FATAL("SDL_Init() error.\n%s\n", error);
    } else if (!Platform::CreateMainWindow(&error)) {
        KERNEL_FATAL("CreateWindowEx() error.\n%s\n", error);
    }
    Platform::GetSystemScreenSize(&ApplicationLocal::s_systemScreenW, &ApplicationLocal::s_systemScreenH);
    // Start-up goes on in another thread so that this one can reach the message loop, where the
    // window work asked for by the game thread belongs.
    if (!Platform::StartOsThread(&ApplicationLocal::InitializeThreadEntry, nullptr, 0x100000)) KERNEL_FATAL("_beginthreadex() error.\n");
    Platform::RunMessageLoop(&WndProc);
    // The end thread has written Setting.ini and asked the loop to end.
    while (!ApplicationLocal::s_endThreadDone && ApplicationLocal::s_started >= 0 && ApplicationLocal::s_endThreadResumed) Platform::OsSleepMs(1);
    Platform::DestroyMainWindow();
    SDL_Quit();
    // _exit skips the usual flushing of open streams, so buffered output would be lost without
    // this call. The game thread is still asleep in ExitApplication at this point.
    std::fflush(nullptr);
    _exit(0);
}

// Builds the kernel on the game thread in order of dependence: memory first, then the scheduler,
// the frame lock, the devices and the services. The pacing thread starts last, when the callback
// lists and the frame lock it works with exist. Each step is logged under its name.
void Initialize() {
    {
        std::lock_guard lock(ApplicationLocal::s_logMutex);
        // Each start clears the log, so StartStopLog describes only the latest run.
        ApplicationLocal::s_log.clear();
    }
    ResetPacingClock();
    // A close asked for while the kernel starts (a SIGTERM during start-up) stays asked for.
    CloseEnabled = true;
    PadRebuildRequest = false;
    CreateKernelMemory();
    ApplicationLocal::Log("Kernel Memory");
    g_Thread = new CThread();
    ApplicationLocal::Log("scheduler");
    TickCallbacks().reserve(16);
    FrameCallbacks().reserve(16);
    FrameLock() = new CSemaphore();
    ApplicationLocal::Log("frame lock");
    if (!Graphics::Initialize()) KERNEL_FATAL("Graphics initialization error.\n");
    ApplicationLocal::Log("graphics");
    RestoreWindowPlacement();
    ApplicationLocal::Log("window placement");
    g_Pad = new CPad();
    ApplicationLocal::Log("pad");
    // SDL's dummy audio driver plays nothing, at the wall clock's pace: a run on it (a headless
    // machine, the tests on the real renderer) takes the null output instead, whose sound time is
    // the frames' time, so that a script that waits for a voice waits the same frames every run.
    const char* audioDriver = SDL_getenv("SDL_AUDIODRIVER");
    if (GetDevices() == Devices::Null || (audioDriver && SDL_strcmp(audioDriver, "dummy") == 0)) {
        CSound::Options options;
        options.nullOutput = true;
        g_Sound = new CSound(options);
    } else {
        g_Sound = new CSound();
    }
    ApplicationLocal::Log("sound");
    CreateMovie();
    Utility::ConnectMovieDevices();
    ApplicationLocal::Log("movie");
    g_File = new CFile();
    ApplicationLocal::Log("file");
    ApplicationLocal::s_eventFlags = new CEventFlagBase();
    ApplicationLocal::s_eventQueues = new CEventQueueBase();
    ApplicationLocal::Log("event objects");
    ApplicationLocal::s_touchPanel = new CTouchPanel();
    ApplicationLocal::Log("touch panel");
    // Both flags are set before the thread exists. Set afterwards, they could overwrite what the
    // thread itself writes when it ends, and Finalize would wait for a thread already gone.
    ApplicationLocal::s_fileUtilityStop = false;
    ApplicationLocal::s_fileUtilityRunning = true;
    CreateKernelThread(&ApplicationLocal::s_fileUtilityThreadId, &ApplicationLocal::FileUtilityThreadMain, nullptr, 4, 0x4000, "FileUtility Thread");
    ApplicationLocal::Log("FileUtility Thread");
    CalibrateClock();
    ApplicationLocal::Log("clock calibration");
    StartPacingThread();
    ApplicationLocal::Log("Fake VSynch Thread");
}

void FrameStep() {
    // The pad is replaced here, on the thread that polls it, so it cannot vanish in the middle of
    // this poll. The request is cleared once the new pad is in place.
    if (PadRebuildRequest) {
        delete g_Pad;
        g_Pad = new CPad();
        PadRebuildRequest = false;
    }
    if (g_Pad) g_Pad->Poll();
    // The null sound output's time is the frames' time: each frame ended plays one frame of it.
    if (g_Sound) g_Sound->AdvanceFrame();
}

// Stores the window placement while the graphics side still exists, then takes the kernel apart,
// mostly in the reverse of the start order. Global pointers are set to null as their objects go,
// so later tests for null hold.
void Finalize() {
    // The window placement goes into the settings; a run without a window keeps the stored one.
    if (Platform::MainWindow() != nullptr) {
        // A maximised window keeps the place it is restored to, as a normal window its own.
        const Platform::ScreenRect window = Platform::GetMainWindowNormalRect();
        int w = 0, h = 0;
        Graphics::GetSavedWindowSize(&w, &h);
        Settings::WindowRectW = w;
        Settings::WindowRectH = h;
        // In fullscreen the window's own rectangle is the screen's, so the remembered windowed
        // position is stored instead.
        Settings::WindowRectX = Settings::ScreenMode == 1 ? g_WindowedRect.left.load() : window.left;
        Settings::WindowRectY = Settings::ScreenMode == 1 ? g_WindowedRect.top.load() : window.top;
        Settings::WindowMaximize = Platform::IsMainWindowMaximized() ? 1 : 0;
    }
    ApplicationLocal::Log("window placement stored");

    if (ApplicationLocal::s_fileUtilityRunning) {
        // The stop flag is raised before the first Resume, so the thread finds it set when it
        // wakes and does not park again.
        ApplicationLocal::s_fileUtilityStop = true;
        while (ApplicationLocal::s_fileUtilityRunning || CThread::ExistsThread(ApplicationLocal::s_fileUtilityThreadId)) {
            CThread::Resume(ApplicationLocal::s_fileUtilityThreadId);
            // A tick at most, as before, but the thread's end ends the wait at once; a Resume that
            // came before the thread parked is made again after the tick.
            CThread::Join(ApplicationLocal::s_fileUtilityThreadId, 1);
        }
    }
    ApplicationLocal::Log("FileUtility Thread stopped");
    delete ApplicationLocal::s_touchPanel;
    ApplicationLocal::s_touchPanel = nullptr;
    ApplicationLocal::Log("touch panel destroyed");
    delete ApplicationLocal::s_eventQueues;
    ApplicationLocal::s_eventQueues = nullptr;
    ApplicationLocal::Log("event queues destroyed");
    delete ApplicationLocal::s_eventFlags;
    ApplicationLocal::s_eventFlags = nullptr;
    ApplicationLocal::Log("event flags destroyed");
    DestroyMovie();
    ApplicationLocal::Log("movie destroyed");
    delete g_Sound;
    g_Sound = nullptr;
    ApplicationLocal::Log("sound destroyed");
    delete g_File;
    g_File = nullptr;
    ApplicationLocal::Log("file destroyed");
    delete g_Pad;
    g_Pad = nullptr;
    ApplicationLocal::Log("pad destroyed");
    Graphics::Finalize();
    ApplicationLocal::Log("graphics destroyed");
    // The pacing thread stops before its callback lists and the frame lock go away.
    StopPacingThread();
    TickCallbacks().clear();
    FrameCallbacks().clear();
    delete FrameLock();
    FrameLock() = nullptr;
    ApplicationLocal::Log("pacing stopped");
    CThread* scheduler = g_Thread;
    // Cleared before the deletion, so semaphores used while the scheduler is being destroyed take
    // their path without a scheduler.
    g_Thread = nullptr;
    delete scheduler;
    ApplicationLocal::Log("scheduler destroyed");
    DestroyKernelMemory();
    // Last, once nothing of the game or the kernel holds their blocks: the game's pools.
    QX::ReleaseAllocators();
    ApplicationLocal::Log("allocators released");
    // The close of this run has been carried out; a later run in the same process starts without it.
    QuitFlag = false;
}

void ExitApplication() {
    // Finalize must finish before the end thread is released, because it writes the window
    // placement into the settings that thread saves. This function never returns; the game thread
    // sleeps until the process exits.
    Finalize();
    ApplicationLocal::s_endThreadResumed = true;
    for (;;) Platform::OsSleepMs(1000);
}

void ResizeWindow(int width, int height) {
    // Does nothing in fullscreen. In a window, the position comes from g_WindowedRect when the
    // window thread runs the call, not when it is queued.
    if (Settings::ScreenMode != 0) return;
    Platform::RunOnWindowThread([width, height] {
        Platform::SetMainWindowRect(g_WindowedRect.left, g_WindowedRect.top, width, height);
    });
}

// Works out the offset and scale that turn window coordinates into the 1280 by 720 logical screen.
// A 640 by 360 window gives a scale of 2, so x = 100 becomes 200. A 1280 by 720 image on a 1920 by
// 1080 monitor gives offsets 320 and 180 and a scale of 1.
void UpdateMouseMapping() {
    const float sw = static_cast<float>(Graphics::kScreenWidth);
    const float sh = static_cast<float>(Graphics::kScreenHeight);
    if (Settings::ScreenMode == 0) {
        int w = 0, h = 0;
        Graphics::GetWindowSize(&w, &h);
        g_Mouse.offsetX = 0;
        g_Mouse.offsetY = 0;
        // An empty size would divide by zero, so the previous scale is kept.
        if (w > 0 && h > 0) {
            g_Mouse.scaleX = sw / static_cast<float>(w);
            g_Mouse.scaleY = sh / static_cast<float>(h);
        }
    } else if (Settings::ScreenMode == 1) {
        int iw = 0, ih = 0;
        Graphics::GetFullscreenImageSize(&iw, &ih);
        Graphics::Rect m;
        int mw = ApplicationLocal::s_systemScreenW, mh = ApplicationLocal::s_systemScreenH;
        if (Graphics::GetMonitorRect(&m)) {
            mw = m.right - m.left;
            mh = m.bottom - m.top;
        }
        g_Mouse.offsetX = (mw - iw) / 2;
        g_Mouse.offsetY = (mh - ih) / 2;
        if (iw > 0 && ih > 0) {
            g_Mouse.scaleX = sw / static_cast<float>(iw);
            g_Mouse.scaleY = sh / static_cast<float>(ih);
        }
    }
}

// Here x and y are the outer top left corner, and borders holds four thicknesses rather than a
// position. With x = 10, side borders of 8 and a width of 1280, the right edge is 10 + 8 + 1280 +
// 8 = 1306.
Platform::ScreenRect WindowFrameAt(int x, int y, int width, int height, const Platform::ScreenRect& borders) {
    return {x, y, x + borders.left + width + borders.right, y + borders.top + height + borders.bottom};
}

// Returns the top left corner to use for the frame. On a monitor from 0 to 1920, a frame starting
// at 1900 moves back to 1820. One spanning -1260 to 40 moves to -1200, which puts its right edge
// at 100.
std::pair<int, int> PlaceOnMonitor(const Platform::ScreenRect& frame, const Platform::ScreenRect& m) {
    const bool touches =
        frame.right > m.left && frame.left < m.right && frame.bottom > m.top && frame.top < m.bottom;
    // A frame wholly off the monitor, for instance on a screen since unplugged, goes to the
    // monitor's corner. Edges that merely meet do not count as touching.
    if (!touches) return {m.left, m.top};
    // At least 100 pixels of the frame stay on the monitor.
    int px = frame.left, py = frame.top;
    if (frame.left > m.right - 100)
        px = m.right - 100;
    else if (frame.right < m.left + 100)
        px = frame.left + (m.left - frame.right) + 100;
    if (frame.top > m.bottom - 100)
        py = m.bottom - 100;
    else if (frame.bottom < m.top + 100)
        py = frame.top + (m.top - frame.bottom) + 100;
    return {px, py};
}

void SetWindowCaption(const char* caption) {
    Platform::SetMainWindowCaption(caption);
}
const char* GetWindowCaption() {
    return Platform::MainWindowCaption();
}

void RestoreWindowPlacement() {
    // Without a remembered placement a windowed start leaves the window as created, and a
    // fullscreen start saves the default size for the return to a window.
    if (Settings::RememberWindow == 0) {
        if (Settings::ScreenMode == 1) {
            Graphics::SetSavedWindowSize(Graphics::kScreenWidth, Graphics::kScreenHeight);
            Graphics::FitWindow();
            Platform::RunOnWindowThread(&ApplicationLocal::Fullscreen);
        }
        return;
    }
    int w = Settings::WindowRectW, h = Settings::WindowRectH;
    // One zero dimension discards both, so a stored width is not paired with a default height.
    if (w == 0 || h == 0) {
        w = Graphics::kScreenWidth;
        h = Graphics::kScreenHeight;
    }
    const Platform::ScreenRect outer =
        WindowFrameAt(Settings::WindowRectX, Settings::WindowRectY, w, h, Platform::GetMainWindowBorders());
    const Platform::ScreenRect m = Platform::GetMonitorRectNearest(outer);
    const auto [px, py] = PlaceOnMonitor(outer, m);
    // Must come before ResizeWindow, which reads the position from here; in fullscreen it is kept
    // for the return to a window.
    g_WindowedRect.left = px;
    g_WindowedRect.top = py;
    if (Settings::ScreenMode == 0) {
        ResizeWindow(w, h);
        Graphics::SetWindowSize(w, h);
        Graphics::RequestResize();
        UpdateMouseMapping();
    } else {
        Graphics::SetSavedWindowSize(w, h);
        Graphics::FitWindow();
        Platform::RunOnWindowThread(&ApplicationLocal::Fullscreen);
    }
}

// Handles the window's messages on the window thread and mostly just records state for the game
// thread in atomics and flags. Returning 0 marks a message as handled; the rest go to the default
// procedure.
std::int64_t WndProc(std::uint32_t message, std::uint64_t wParam, std::int64_t lParam) {
    switch (message) {
    case WM_CREATE: return 0;
    case WM_DESTROY:
    case WM_QUIT: Platform::PostQuitMessage(0); return 0;
    case WM_MOVE:
        if (Settings::ScreenMode == 0) {
            const Platform::ScreenRect r = Platform::GetMainWindowRect();
            g_WindowedRect.left = r.left;
            g_WindowedRect.top = r.top;
            g_WindowedRect.right = r.right;
            g_WindowedRect.bottom = r.bottom;
        }
        return 0;
    case WM_SIZE: Graphics::RequestResize(); return 0;
    case WM_SETFOCUS:
    case WM_EXITSIZEMOVE: g_WindowState |= 0x8; return 0;
    case WM_ENTERSIZEMOVE: g_WindowState &= ~0x8u; return 0;
    case WM_ACTIVATEAPP:
        if (wParam == 1) g_WindowState |= 0x8;
        else g_WindowState &= ~0x8u;
        return 0;
    case WM_ENTERMENULOOP: g_WindowState &= ~0x1u; return 0;
    case WM_EXITMENULOOP: g_WindowState |= 0x1; return 0;
    // Only notes the wish to close. The window stays until the game sees IsCloseRequested and
    // leaves through ExitApplication.
    case WM_CLOSE: QuitFlag = true; return 0;
    case WM_KEYDOWN: {
        // The handler is copied under the lock and called after its release, so it may itself call
        // SetKeyDownHandler without a deadlock.
        KeyHandler handler;
        {
            std::lock_guard lock(ApplicationLocal::s_keyHandlerMutex);
            handler = ApplicationLocal::s_keyHandler;
        }
        if (Graphics::IsFullscreenSwitchPending() || !handler) return Platform::DefWindowProc(message, wParam, lParam);
        // A held key reaches the handler once; its automatic repeats are swallowed.
        if (lParam & KEY_REPEAT_BIT) return 0;
        handler(static_cast<std::uint32_t>(wParam));
        return 0;
    }
    case WM_SYSKEYDOWN:
        // Alt+Enter toggles fullscreen. The switch is called directly because this is already the
        // window thread, and repeats are refused so that holding the keys does not flip it back
        // and forth.
        if (!Graphics::IsFullscreenSwitchPending() && !(lParam & KEY_REPEAT_BIT) && wParam == VK_RETURN) {
            if (Settings::ScreenMode == 1) ApplicationLocal::FullscreenToWindow();
            else ApplicationLocal::Fullscreen();
            return 0;
        }
        return Platform::DefWindowProc(message, wParam, lParam);
    case WM_MOUSEMOVE: {
        // Each half is read as signed 16 bits, since the pointer can be left of or above the
        // window's origin: 0xFFF6 means -10, not 65526.
        const auto lx = static_cast<std::int16_t>(lParam & 0xFFFF);
        const auto ly = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
        g_Mouse.x = static_cast<std::int16_t>(static_cast<int>(static_cast<std::int16_t>(lx - g_Mouse.offsetX) *
                                                               g_Mouse.scaleX.load()));
        g_Mouse.y = static_cast<std::int16_t>(static_cast<int>(static_cast<std::int16_t>(ly - g_Mouse.offsetY) *
                                                               g_Mouse.scaleY.load()));
        return 0;
    }
    case WM_LBUTTONDOWN: g_Mouse.left = 1; return 0;
    case WM_RBUTTONDOWN: g_Mouse.right = 1; return 0;
    case WM_MBUTTONDOWN: g_Mouse.middle = 1; return 0;
    case WM_LBUTTONUP: g_Mouse.left = 0; return 0;
    case WM_RBUTTONUP: g_Mouse.right = 0; return 0;
    case WM_MBUTTONUP: g_Mouse.middle = 0; return 0;
    // A button released outside the window may not be reported here, so all three are let go to
    // keep none stuck down.
    case WM_MOUSELEAVE: g_Mouse.left = g_Mouse.right = g_Mouse.middle = 0; return 0;
    case WM_MOUSEWHEEL: {
        // One notch is 120 units, and the rest carries over for finer wheels. Two steps of 100
        // give 0 notches with 100 left, then 200 / 120 = 1 notch with 80 left. Division truncates
        // toward zero, so -150 gives -1 and leaves -30.
        const int d = static_cast<std::int16_t>((wParam >> 16) & 0xFFFF) + g_Mouse.wheelRemainder;
        const int notches = d / 120;
        g_Mouse.wheel = notches;
        g_Mouse.wheelRemainder = d - notches * 120;
        return 0;
    }
    case WM_DEVICECHANGE:
        if (wParam == DBT_DEVNODES_CHANGED) PadRescanRequest = true;
        return 0;
    case WM_USER + 1:
        // The window outlives the scheduler on both sides, so this message can arrive while there
        // is none; it is then ignored.
        if (CThread* t = g_Thread) {
            t->Lock();
            t->RequestChangeThread();
            t->Unlock();
        }
        return 0;
    default: return Platform::DefWindowProc(message, wParam, lParam);
    }
}

} // namespace Kernel
