/*
 * Starts the game on the null devices and steps the logo mode one frame at a time until it
 * finishes. Differences between device counter readings give the lowest draw count and the number
 * of presents, while frame numbers measure the hold.
 */
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "game/mode/Logo.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/platform/OsWindow.h"
#include "support/GameRun.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace NullDeviceGameTestLocal {

// The logo mode on the null devices: no window, no video, no OpenGL context, and the same course
// as on the renderer (fade-in, 120 hold frames, fade-out), with every frame's draws counted.
TEST(NullDeviceGame, LogoRunsItsCourseWithoutWindowOrOpenGL) {
    // Read before the start-up, because video already initialised in this process would make the
    // later zero check meaningless.
    const bool videoBefore = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Null));
    EXPECT_EQ(Kernel::Graphics::GetDeviceKind(), Kernel::Graphics::DeviceKind::Null);
    EXPECT_EQ(Kernel::Platform::MainWindow(), nullptr);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    if (!videoBefore) {
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "nothing started SDL's video";
    }

    const auto logo = [] { return dynamic_cast<Logo::CLogo*>(ModeManager::GetInstance().Current()); };
    const Kernel::Graphics::DeviceCounters start = Kernel::Graphics::GetCounters();
    int frame = 0, opaqueFrame = 0;
    std::uint64_t fewestDraws = ~0ull;
    ASSERT_TRUE(GameHarness::Frame());
    ++frame;
    Logo::CLogo* shown = logo();
    ASSERT_NE(shown, nullptr);
    // Comparing the current mode first avoids reading ResumePoint once another mode has taken
    // over; the 400-frame bound ends a logo that never finishes.
    while (logo() == shown && shown->ResumePoint() != -1 && frame < 400) {
        const std::uint64_t draws = Kernel::Graphics::GetCounters().draws;
        GameHarness::Frame();
        ++frame;
        fewestDraws = std::min(fewestDraws, Kernel::Graphics::GetCounters().draws - draws);
        if (!opaqueFrame && shown->Opacity() >= 1.0f) opaqueFrame = frame;
    }
    EXPECT_GE(opaqueFrame, 49);
    EXPECT_LE(opaqueFrame, 52);
    // With frame 50 the first opaque one, the loop must stop at 169: 50 to 169 inclusive is 120
    // frames.
    EXPECT_EQ(frame - opaqueFrame, 119) << "120 hold frames, the first the one that became opaque";
    EXPECT_GE(fewestDraws, 1u) << "every frame of the logo draws";
    // The starting counters predate the first frame, so each Frame call must present exactly once.
    EXPECT_EQ(Kernel::Graphics::GetCounters().presents - start.presents, static_cast<std::uint64_t>(frame));
    TestSupport::StopGame();
}

} // namespace NullDeviceGameTestLocal
