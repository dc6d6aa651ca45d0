#include "kernel/Application.h"
#include "kernel/CThread.h"
#include "kernel/Graphics.h"
#include "kernel/platform/OsWindow.h"
#include "kernel/platform/VirtualKeys.h"
#include "kernel/platform/WindowMessages.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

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
    }
}

} // namespace
