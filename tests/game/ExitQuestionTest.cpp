// The exit question answered yes, then the game's shutdown and the kernel exit: the question's
// window goes with the game, before the pools it was made from, so the process ends clean (the
// sanitizer build reports any block freed into a released pool). On the renderer, the question is
// asked over the picture the game showed last.
#include "foundation/input/Gamepad.h"
#include "screen/ModeManager.h"
#include "shell/ExitWindow.h"
#include "shell/GameMain.h"
#include "framework/window/CWindowMessage.h"
#include "kernel/app/Application.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/platform/VirtualKeys.h"
#include "net/SyncGamepad.h"
#include "support/BoardGame.h"
#include "support/GameRun.h"
#include "title/shell/TitleMain.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace ExitQuestionTestLocal {

// Presses decide on the question's answer (0 yes, 1 no), moving the cursor there first.
bool Answer(int answer) {
    bool running = true;
    for (int i = 0; i < 120 && running && ExitWindow::Current(); ++i) {
        Gamepad::Words& w = GamepadInstance().Slot(4);
        w = Gamepad::Words{};
        auto m = ExitWindow::Current();
        if (m && m->GetQuestion() && m->GetQuestion()->GetChoice().active) {
            const int cursor = m->GetQuestion()->GetChoice().GetCursor();
            const std::uint32_t b = cursor == answer  ? 0x10u
                                    : cursor < answer ? 0x2u
                                                      : 0x1u; // decide, down, up
            w.trigger = w.repeat = w.hold = b;
        }
        running = GameHarness::Frame();
    }
    return running;
}

// The share of pixels in rows [top, bottom) of two presented pictures (RGBA bytes, width pixels a
// row) whose colours differ by more than a few steps.
double ShareUnlike(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                   std::uint32_t width, std::uint32_t top, std::uint32_t bottom) {
    std::size_t unlike = 0, compared = 0;
    for (std::size_t i = std::size_t(top) * width * 4;
         i + 3 < a.size() && i + 3 < b.size() && i < std::size_t(bottom) * width * 4; i += 4, ++compared)
        unlike += (std::abs(a[i] - b[i]) > 3 || std::abs(a[i + 1] - b[i + 1]) > 3 ||
                   std::abs(a[i + 2] - b[i + 2]) > 3)
                      ? 1
                      : 0;
    return compared ? double(unlike) / double(compared) : 1.0;
}

TEST(ExitQuestion, YesEndsTheGameAndShutdownReleasesTheWindow) {
    const int inputModeBefore = GamepadInstance().GetInputMode();
    ASSERT_TRUE(TestSupport::StartGame());
    for (int i = 0; i < 5; ++i)
        GameHarness::Frame();
    OnKeyDown(Kernel::VK_ESCAPE);
    GameHarness::Frame();
    ASSERT_NE(ExitWindow::Current(), nullptr) << "Esc asks";

    EXPECT_FALSE(Answer(0)) << "yes ends the frame loop";
    EXPECT_TRUE(Kernel::QuitFlag.load());
    EXPECT_NE(ExitWindow::Current(), nullptr) << "the answered question stays up until the shutdown";

    TestSupport::StopGame();
    Kernel::QuitFlag = false;
    EXPECT_EQ(ExitWindow::Current(), nullptr) << "the shutdown releases the question's window";
    EXPECT_FALSE(net::SyncGamepadInstance().systemSuspend) << "online pad synchronisation is not left held";
    // The question was asked over the logo, which holds an input mode of its own: both give theirs
    // back, the later first, so the pad reads as it did before the game (a game started after this
    // one would otherwise skip its online barriers).
    EXPECT_EQ(GamepadInstance().GetInputMode(), inputModeBefore) << "the pad's input mode is given back";
}

// Over the title, the frozen game behind the question is the title's last picture (the screen
// above and below the question's window stays as it was), and no answer brings the title back.
TEST(ExitQuestion, TheQuestionIsAskedOverTheLastPictureOfTheGame) {
    ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real));
    // The question's window is drawn from the resident resources.
    ASSERT_TRUE(TestSupport::WaitForLoader());
    ASSERT_TRUE(TestSupport::EnterTitleMode(
        [] { return dynamic_cast<Title::TitleMain*>(ModeManager::GetInstance().Current()) != nullptr; }));
    // The title's fade-in is over and its menu has come up.
    for (int i = 0; i < 90; ++i)
        GameHarness::Frame();
    std::vector<std::uint8_t> before, frozen;
    Kernel::Graphics::Size size{};
    Kernel::Graphics::CaptureNextPresent(&before, &size);
    GameHarness::Frame();
    OnKeyDown(Kernel::VK_ESCAPE);
    for (int i = 0; i < 30; ++i)
        GameHarness::Frame();
    ASSERT_NE(ExitWindow::Current(), nullptr) << "Esc asks";
    Kernel::Graphics::CaptureNextPresent(&frozen, &size);
    GameHarness::Frame();
    ASSERT_EQ(size.width, 1280u);
    ASSERT_EQ(size.height, 720u);
    ASSERT_EQ(before.size(), frozen.size());

    std::size_t lit = 0;
    for (std::size_t i = 0; i + 3 < before.size(); i += 4)
        lit += (before[i] | before[i + 1] | before[i + 2]) != 0 ? 1 : 0;
    EXPECT_GT(lit, before.size() / 4 / 4) << "the title was on the screen";
    // The question's window stands in rows 240 to 432.
    EXPECT_LT(ShareUnlike(before, frozen, size.width, 0, 200), 0.01) << "above the question";
    EXPECT_LT(ShareUnlike(before, frozen, size.width, 480, 720), 0.01) << "below the question";
    EXPECT_GT(ShareUnlike(before, frozen, size.width, 250, 420), 0.01) << "the question is drawn";

    EXPECT_TRUE(Answer(1)) << "no goes on with the game";
    EXPECT_EQ(ExitWindow::Current(), nullptr);
    TestSupport::StopGame();
}

} // namespace ExitQuestionTestLocal
