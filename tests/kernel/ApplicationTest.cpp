#include "kernel/app/Application.h"
#include "kernel/file/Settings.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/platform/OsWindow.h"
#include "kernel/platform/VirtualKeys.h"
#include "kernel/platform/WindowMessages.h"
#include "kernel/thread/CThread.h"
#include "support/SettingsKeeper.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ApplicationTestLocal {

// True once the process of the status file catches SIGTERM (its SigCgt mask has bit 15).
bool CatchesSigterm(const std::string& statusFile) {
    std::ifstream in(statusFile);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (SIGTERM - 1)) & 1u;
    }
    return false;
}

// Waits (up to 10 s) until the process catches SIGTERM, so that a signal sent next reaches its
// handler even where the process starts slowly (a sanitizer build).
void WaitUntilCatchesSigterm(pid_t pid) {
    const std::string statusFile = "/proc/" + std::to_string(pid) + "/status";
    for (int i = 0; i < 50000 && !CatchesSigterm(statusFile); ++i) usleep(200);
}

TEST(Application, KernelStartsAndStopsInItsFixedOrder) {
    const char* error = "";
    ASSERT_TRUE(Kernel::Platform::CreateMainWindow(&error)) << error;
    TestSupport::TempDir dir;
    Kernel::SetProgramFolder(dir.Folder());
    Kernel::Initialize();
    EXPECT_NE(Kernel::g_Thread, nullptr);
    for (int i = 0; i < 5; ++i)
        Kernel::Graphics::EndFrame();
    Kernel::Finalize();
    EXPECT_EQ(Kernel::g_Thread, nullptr);
    const std::vector<std::string> expected = {"Kernel Memory",
                                               "scheduler",
                                               "frame lock",
                                               "graphics",
                                               "window placement",
                                               "pad",
                                               "sound",
                                               "movie",
                                               "file",
                                               "event objects",
                                               "touch panel",
                                               "FileUtility Thread",
                                               "clock calibration",
                                               "Fake VSynch Thread",
                                               "window placement stored",
                                               "FileUtility Thread stopped",
                                               "touch panel destroyed",
                                               "event queues destroyed",
                                               "event flags destroyed",
                                               "movie destroyed",
                                               "sound destroyed",
                                               "file destroyed",
                                               "pad destroyed",
                                               "graphics destroyed",
                                               "pacing stopped",
                                               "scheduler destroyed",
                                               "allocators released"};
    EXPECT_EQ(Kernel::StartStopLog(), expected);
    Kernel::Platform::DestroyMainWindow();
}

// A window maximised at the exit stores the place it is restored to, and that it was maximised.
TEST(Application, AMaximisedWindowStoresItsRestoredPlace) {
    const char* error = "";
    ASSERT_TRUE(Kernel::Platform::CreateMainWindow(&error)) << error;
    TestSupport::SettingsKeeper settings;
    TestSupport::TempDir dir;
    Kernel::SetProgramFolder(dir.Folder());
    Kernel::Settings::RememberWindow = 0;
    Kernel::Settings::ScreenMode = 0;
    Kernel::Initialize();
    const auto window = [](std::uint8_t event, int x = 0, int y = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = x;
        e.window.data2 = y;
        Kernel::Platform::DispatchEvent(e, &Kernel::WndProc);
    };
    // The user puts the window at (200, 150), maximises it, and the system moves it to the corner.
    window(SDL_WINDOWEVENT_MOVED, 200, 150);
    window(SDL_WINDOWEVENT_MAXIMIZED);
    window(SDL_WINDOWEVENT_MOVED, 0, 0);
    Kernel::Finalize();
    EXPECT_EQ(Kernel::Settings::WindowRectX, 200);
    EXPECT_EQ(Kernel::Settings::WindowRectY, 150);
    EXPECT_EQ(Kernel::Settings::WindowMaximize, 1);
    Kernel::Platform::DestroyMainWindow();
}

// The start's placement keeps 100 pixels of the window's frame (its client area and its borders)
// on the monitor, and moves a frame that misses the monitor to its corner.
TEST(Application, PlacementKeepsAHundredPixelsOfTheFrameOnTheMonitor) {
    using Kernel::Platform::ScreenRect;
    const ScreenRect monitor{0, 0, 1920, 1080};
    const ScreenRect borders{8, 31, 8, 8}; // left, top (the title bar), right, bottom
    struct Case {
        const char* what;
        int x, y;
        std::pair<int, int> place;
    } const cases[] = {
        {"on the monitor", 100, 80, {100, 80}},
        {"left edge beyond the right", 1850, 80, {1820, 80}},
        // The frame's right edge at 76, its client area's at 60: moved until the frame's is at 100.
        {"frame's right edge short of 100 pixels in", -1220, 80, {-1196, 80}},
        // The frame's right edge at 100, its client area's at 84.
        {"frame's right edge 100 pixels in", -1196, 80, {-1196, 80}},
        {"frame's bottom edge within 100 pixels", 100, -700, {100, -659}},
        {"below the monitor", 100, 1050, {100, 980}},
        {"off the monitor", 4000, 3000, {0, 0}},
    };
    for (const Case& c : cases) {
        const ScreenRect frame = Kernel::WindowFrameAt(c.x, c.y, 1280, 720, borders);
        EXPECT_EQ(frame.right - frame.left, 1296) << c.what;
        EXPECT_EQ(frame.bottom - frame.top, 759) << c.what;
        EXPECT_EQ(Kernel::PlaceOnMonitor(frame, monitor), c.place) << c.what;
    }
}

TEST(Application, WindowProcedure) {
    using namespace Kernel;
    // Wheel notches replace, the remainder carries.
    g_Mouse.wheel = 0;
    g_Mouse.wheelRemainder = 0;
    for (int delta : {120, 60, 60})
        WndProc(WM_MOUSEWHEEL, static_cast<std::uint64_t>(static_cast<std::uint16_t>(delta)) << 16, 0);
    EXPECT_EQ(g_Mouse.wheel, 1);
    EXPECT_EQ(g_Mouse.wheelRemainder, 0);

    // A held key calls the handler once; its auto-repeats are swallowed.
    std::vector<std::uint32_t> keys;
    SetKeyDownHandler([&](std::uint32_t vk) { keys.push_back(vk); });
    WndProc(WM_KEYDOWN, VK_ESCAPE, 0);
    WndProc(WM_KEYDOWN, VK_ESCAPE, KEY_REPEAT_BIT);
    WndProc(WM_KEYDOWN, VK_ESCAPE, KEY_REPEAT_BIT);
    EXPECT_EQ(keys, std::vector<std::uint32_t>{VK_ESCAPE});
    SetKeyDownHandler({});

    // Focus and menu loops drive the window-state word.
    g_WindowState = 15;
    WndProc(WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(g_WindowState, 7u);
    WndProc(WM_SETFOCUS, 0, 0);
    WndProc(WM_ENTERMENULOOP, 0, 0);
    EXPECT_EQ(g_WindowState, 14u);
    WndProc(WM_EXITMENULOOP, 0, 0);
    EXPECT_EQ(g_WindowState, 15u);

    // Closing only sets the quit flag.
    QuitFlag = false;
    CloseEnabled = true;
    WndProc(WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsCloseRequested());
    QuitFlag = false;

    // Mouse positions are mapped to the logical screen.
    g_Mouse.offsetX = 10;
    g_Mouse.offsetY = 0;
    g_Mouse.scaleX = 2.0f;
    g_Mouse.scaleY = 0.5f;
    WndProc(WM_MOUSEMOVE, 0, MakePointParam(110, 300));
    EXPECT_EQ(g_Mouse.x, 200);
    EXPECT_EQ(g_Mouse.y, 150);
    g_Mouse.offsetX = 0;
    g_Mouse.scaleX = g_Mouse.scaleY = 1.0f;
    WndProc(WM_LBUTTONDOWN, 0, 0);
    WndProc(WM_RBUTTONDOWN, 0, 0);
    WndProc(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(g_Mouse.left, 0);
    EXPECT_EQ(g_Mouse.right, 0);
}

// The program as a process: it starts headless, runs, and on SIGTERM shuts down in order, writes
// Setting.ini and exits 0; a second start reads the file back.
TEST(Application, ProcessShutsDownInOrderOnSigterm) {
    TestSupport::TempDir dir;
    const std::filesystem::path exe = std::filesystem::path(MASU_BUILD_DIR) / "masu";
    std::filesystem::copy_file(exe, dir.Path() / "masu");
    std::filesystem::create_directory_symlink(std::filesystem::path(MASU_BUILD_DIR) / "GameData",
                                              dir.Path() / "GameData");
    for (int run = 0; run < 2; ++run) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl((dir.Path() / "masu").c_str(), "masu", nullptr);
            _exit(127);
        }
        WaitUntilCatchesSigterm(pid);
        usleep(1500 * 1000);
        kill(pid, SIGTERM);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::ifstream in(dir.Path() / "Setting.ini");
        ASSERT_TRUE(in.good());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        const auto input = s.find("[Input]"), window = s.find("[Window]"), state = s.find("[State]");
        EXPECT_NE(input, std::string::npos);
        EXPECT_NE(window, std::string::npos);
        EXPECT_NE(state, std::string::npos);
        EXPECT_LT(input, window);
        EXPECT_LT(window, state);
        if (run == 0) {
            // Values other than the defaults, for the second start to read and write back.
            std::string changed = s;
            for (const auto& [from, to] :
                 {std::pair<std::string, std::string>{"ExchangeAB=\"0\"", "ExchangeAB=\"1\""},
                  {"MsgSpeed=\"1\"", "MsgSpeed=\"3\""}}) {
                const auto at = changed.find(from);
                ASSERT_NE(at, std::string::npos) << from << " in " << s;
                changed.replace(at, from.size(), to);
            }
            std::ofstream(dir.Path() / "Setting.ini") << changed;
        } else {
            EXPECT_NE(s.find("ExchangeAB=\"1\""), std::string::npos) << s;
            EXPECT_NE(s.find("MsgSpeed=\"3\""), std::string::npos) << s;
        }
    }
}

// Without a display: MASU_VIDEO=null runs the program on the null devices where neither DISPLAY
// nor SDL_VIDEODRIVER is set, and even where SDL's video cannot start at all (a video driver that
// does not exist); SIGTERM still ends it in order, and the window placement stored in Setting.ini
// survives the run that had no window. Without MASU_VIDEO and without a display the program ends
// at once with an error that names MASU_VIDEO=null; an unknown value is refused at once.
TEST(Application, ProcessRunsWithoutADisplayOnTheNullDevices) {
    TestSupport::TempDir dir;
    const std::filesystem::path exe = std::filesystem::path(MASU_BUILD_DIR) / "masu";
    std::filesystem::copy_file(exe, dir.Path() / "masu");
    std::filesystem::create_directory_symlink(std::filesystem::path(MASU_BUILD_DIR) / "GameData",
                                              dir.Path() / "GameData");
    const auto run = [&](const char* video, bool terminate, const char* videoDriver = nullptr,
                         const char* display = nullptr) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"})
                unsetenv(name);
            if (videoDriver) setenv("SDL_VIDEODRIVER", videoDriver, 1);
            if (display) setenv("DISPLAY", display, 1);
            setenv("MASU_VIDEO", video, 1);
            if (!freopen((dir.Path() / "stderr.txt").c_str(), "w", stderr)) _exit(126);
            execl((dir.Path() / "masu").c_str(), "masu", nullptr);
            _exit(127);
        }
        if (terminate) {
            WaitUntilCatchesSigterm(pid);
            usleep(1500 * 1000);
            kill(pid, SIGTERM);
        }
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        return status;
    };
    const auto read = [&](const char* name) {
        std::ifstream in(dir.Path() / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };

    int status = run("null", true);
    ASSERT_TRUE(WIFEXITED(status)) << read("stderr.txt");
    EXPECT_EQ(WEXITSTATUS(status), 0) << read("stderr.txt");
    std::string settings = read("Setting.ini");
    ASSERT_NE(settings.find("[Window]"), std::string::npos);
    const std::string stored = "WindowRectX=\"0\"";
    const auto at = settings.find(stored);
    ASSERT_NE(at, std::string::npos) << settings;
    settings.replace(at, stored.size(), "WindowRectX=\"37\"");
    std::ofstream(dir.Path() / "Setting.ini") << settings;

    status = run("null", true, "none-such");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << read("stderr.txt");
    EXPECT_NE(read("Setting.ini").find("WindowRectX=\"37\""), std::string::npos) << read("Setting.ini");

    // The real devices with no display to show them on: a clear error instead of a game nobody sees.
    status = run("", false);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(read("stderr.txt").find("neither DISPLAY nor WAYLAND_DISPLAY is set"), std::string::npos)
        << read("stderr.txt");
    EXPECT_NE(read("stderr.txt").find("set MASU_VIDEO=null"), std::string::npos) << read("stderr.txt");
    // A display that is named but does not answer is named in the error.
    status = run("", false, nullptr, ":4093");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(read("stderr.txt").find("DISPLAY=\":4093\" does not answer"), std::string::npos)
        << read("stderr.txt");

    status = run("vulkan", false);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(read("stderr.txt").find("MASU_VIDEO=\"vulkan\" is not known"), std::string::npos)
        << read("stderr.txt");
}

TEST(Application, MasuVideoNamesTheDevices) {
    struct Case {
        const char* value;
        bool known;
        Kernel::Devices devices;
    } cases[] = {
        {nullptr, true, Kernel::Devices::Real},
        {"", true, Kernel::Devices::Real},
        {"null", true, Kernel::Devices::Null},
        {"NULL", false, Kernel::Devices::Real},
        {"null ", false, Kernel::Devices::Real},
        {"opengl", false, Kernel::Devices::Real},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        Kernel::Devices devices = Kernel::Devices::Null;
        EXPECT_EQ(Kernel::DevicesFromName(c.value, &devices), c.known);
        if (c.known) {
            EXPECT_EQ(devices, c.devices);
        }
    }
}

} // namespace ApplicationTestLocal

namespace ApplicationTestLocal {


// A SIGTERM that arrives while the program is still starting (before the kernel is up) is not
// lost: the program starts, shuts down in order, writes Setting.ini and exits 0.
TEST(Application, SigtermDuringStartUpIsNotLost) {
    TestSupport::TempDir dir;
    const std::filesystem::path exe = std::filesystem::path(MASU_BUILD_DIR) / "masu";
    std::filesystem::copy_file(exe, dir.Path() / "masu");
    std::filesystem::create_directory_symlink(std::filesystem::path(MASU_BUILD_DIR) / "GameData",
                                              dir.Path() / "GameData");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl((dir.Path() / "masu").c_str(), "masu", nullptr);
        _exit(127);
    }
    // The signal goes as soon as the program catches it, long before the kernel is up.
    WaitUntilCatchesSigterm(pid);
    kill(pid, SIGTERM);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 3000 && done == 0; ++i) {
        done = waitpid(pid, &status, WNOHANG);
        if (done == 0) usleep(10 * 1000);
    }
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the program did not end within 30 s of the signal";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "Setting.ini"));
}

} // namespace ApplicationTestLocal
