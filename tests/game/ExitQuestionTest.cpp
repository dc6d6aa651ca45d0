// The exit question answered yes, then the game's shutdown and the kernel exit: the question's
// window goes with the game, before the pools it was made from, so the process ends clean (the
// sanitizer build reports any block freed into a released pool).
#include "foundation/shell/ExitWindow.h"
#include "foundation/shell/GameMain.h"
#include "foundation/input/Gamepad.h"
#include "framework/window/CWindowMessage.h"
#include "kernel/app/Application.h"
#include "kernel/platform/VirtualKeys.h"
#include "net/SyncGamepad.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

TEST(ExitQuestion, YesEndsTheGameAndShutdownReleasesTheWindow) {
    const int inputModeBefore = GamepadInstance().GetInputMode();
    ASSERT_TRUE(TestSupport::StartGame());
    for (int i = 0; i < 5; ++i)
        GameHarness::Frame();
    OnKeyDown(Kernel::VK_ESCAPE);
    GameHarness::Frame();
    ASSERT_NE(ExitWindow::Current(), nullptr) << "Esc asks";

    // Down to yes, then decide.
    bool running = true;
    for (int i = 0; i < 120 && running; ++i) {
        Gamepad::Words& w = GamepadInstance().Slot(4);
        w = Gamepad::Words{};
        auto m = ExitWindow::Current();
        if (m && m->GetQuestion() && m->GetQuestion()->GetChoice().active) {
            const std::uint32_t b = m->GetQuestion()->GetChoice().GetCursor() == 0 ? 0x10u : 0x2u; // decide on yes, else down
            w.trigger = w.repeat = w.hold = b;
        }
        running = GameHarness::Frame();
    }
    EXPECT_FALSE(running) << "yes ends the frame loop";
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
