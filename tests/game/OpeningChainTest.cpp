#include "shell/GameMain.h"
#include "foundation/input/Gamepad.h"
#include "screen/ModeManager.h"
#include "game/mode/Logo.h"
#include "graphics/movie/CDemo.h"
#include "kernel/app/Application.h"
#include "kernel/movie/Movie.h"
#include "kernel/thread/FramePacing.h"
#include "title/shell/TitleExec.h"
#include "title/shell/TitleMain.h"
#include "kernel/platform/OsWindow.h"
#include "support/GameRun.h"
#include "support/HangGuard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace OpeningChainTestLocal {

// The real chain on the real kernel: logo, opening movie, then the title's press-start screen and
// its menu; decide presses shorten the logo's hold, skip the movie and open the menu.
TEST(OpeningChain, LogoThenMovieThenTheTitle) {
    ASSERT_TRUE(TestSupport::StartGame());
    bool press = false;
    GameHarness::beforeFrame = [&] {
        GamepadInstance().Slot(4).trigger = press ? 0x10u : 0u;
        GamepadInstance().Slot(4).hold = press ? 0x10u : 0u;
    };

    auto current = [] { return ModeManager::GetInstance().Current(); };
    int frame = 0;
    auto runUntil = [&](auto pred, int limit) {
        for (int i = 0; i < limit && !pred(); ++i, ++frame) GameHarness::Frame();
        return pred();
    };
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<Logo::CLogo*>(current()) != nullptr; }, 5));
    auto* logo = dynamic_cast<Logo::CLogo*>(current());
    ASSERT_TRUE(runUntil([&] { return logo->ResumePoint() == 3; }, 120));
    press = true; // decide during the hold ends it at once
    ASSERT_TRUE(runUntil([&] { return logo->ResumePoint() == -1; }, 3));
    press = false;
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<Demo::CDemo*>(current()) != nullptr; }, 40));
    const int movieStart = frame;
    // Presses in the first updates of the movie are ignored; later ones skip it.
    for (int i = 0; i < 10; ++i, ++frame) GameHarness::Frame();
    auto* demo = dynamic_cast<Demo::CDemo*>(current());
    ASSERT_NE(demo, nullptr);
    // The movie is as large as the screen: the mode draws the frame in its own size.
    ASSERT_NE(demo->GetMovie(), nullptr);
    // (its decoder reads the size from the clip's headers on its own thread)
    auto size = Kernel::g_Movie->GetSize(demo->GetMovie());
    for (const auto until = std::chrono::steady_clock::now() + TestSupport::kHangGuard;
         size.width == 0 && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        size = Kernel::g_Movie->GetSize(demo->GetMovie());
    }
    EXPECT_EQ(size.width, 1280u);
    EXPECT_EQ(size.height, 720u);
    for (int i = 0; i < 40; ++i, ++frame) GameHarness::Frame();
    press = true;
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<Demo::CDemo*>(current()) == nullptr; }, 120));
    EXPECT_LT(frame - movieStart, 60 * 2) << "skipped before the clip's end";
    press = false;
    auto* title = dynamic_cast<Title::TitleMain*>(current());
    ASSERT_NE(title, nullptr) << "the mode after the movie";
    auto menu = [&] {
        for (const auto& behaviour : title->GetMain().GetBehaviours())
            if (auto exec = std::dynamic_pointer_cast<Title::TitleExec>(behaviour)) return exec;
        return std::shared_ptr<Title::TitleExec>();
    };
    ASSERT_TRUE(runUntil([&] { return menu() && menu()->InPressStart(); }, 120)) << "the press-start prompt";
    press = true;
    ASSERT_TRUE(runUntil([&] { return menu()->InMenu(); }, 3)) << "the menu after a press";
    TestSupport::StopGame();
}

} // namespace OpeningChainTestLocal
