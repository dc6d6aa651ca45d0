#include "foundation/core/Fade.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/shell/GameMain.h"
#include "foundation/input/Gamepad.h"
#include "foundation/core/ModeManager.h"
#include "foundation/draw/QXDraw.h"
#include "foundation/records/GameState.h"
#include "framework/random/CRandom.h"
#include "game/Logo.h"
#include "kernel/app/Application.h"
#include "kernel/thread/FramePacing.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/platform/OsWindow.h"
#include "kernel/platform/VirtualKeys.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A stand-in for the opening movie: records its life.
std::vector<std::string> g_events;
class FakeDemo : public Mode {
public:
    FakeDemo() { g_events.push_back("demo created"); }
    void Update() override {}
};

// The whole game on the real kernel and renderer, one frame at a time, without pacing.
class GameLoop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(TestSupport::StartGame());
        ModeFactories::demo = [] { return std::unique_ptr<Utility::Task<>>(new FakeDemo); };
    }
    static void TearDownTestSuite() { TestSupport::StopGame(); }
    static Logo::CLogo* CurrentLogo() {
        return dynamic_cast<Logo::CLogo*>(ModeManager::GetInstance().Current());
    }
};

TEST_F(GameLoop, LogoShowsAtOnceHoldsAndHandsOverToTheMovie) {
    int frame = 0;
    ASSERT_TRUE(GameHarness::Frame());
    ++frame;
    Logo::CLogo* logo = CurrentLogo();
    ASSERT_NE(logo, nullptr) << "the first frame shows the logo without a fade-in";

    // The picture: the logo's white ground has come through the fade by frame 10.
    while (frame < 12) {
        GameHarness::Frame();
        ++frame;
    }
    std::vector<std::uint8_t> picture;
    Kernel::Graphics::Size size{};
    Kernel::Graphics::CaptureNextPresent(&picture, &size);
    GameHarness::Frame();
    ++frame;
    ASSERT_EQ(size.width, 1280u);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture[(10 * 1280 + 10) * 4 + 0], 255) << "white background";

    int opaqueFrame = 0;
    auto run = [&](int until) {
        while (CurrentLogo() == logo && logo->ResumePoint() != -1 && frame < until) {
            GameHarness::Frame();
            ++frame;
            if (!opaqueFrame && logo->Opacity() >= 1.0f) opaqueFrame = frame;
        }
    };
    run(100);
    // The logo (its frame is dark blue) sits in the middle of the white screen.
    Kernel::Graphics::CaptureNextPresent(&picture, &size);
    GameHarness::Frame();
    ++frame;
    const std::size_t at = (static_cast<std::size_t>(264 + 2) * 1280 + 384 + 2) * 4;
    EXPECT_EQ(picture[at + 0], 0x20);
    EXPECT_EQ(picture[at + 2], 0x80);
    run(400);
    EXPECT_GE(opaqueFrame, 49);
    EXPECT_LE(opaqueFrame, 52);
    EXPECT_EQ(frame - opaqueFrame, 119) << "120 hold frames, the first the one that became opaque";

    // The mode manager fades out for 16 frames, then the movie mode is made.
    int switchFrame = 0;
    while (g_events.empty() && frame < 450) {
        GameHarness::Frame();
        ++frame;
        switchFrame = frame;
    }
    ASSERT_EQ(g_events, std::vector<std::string>{"demo created"});
    EXPECT_EQ(switchFrame - (opaqueFrame + 119), 17);
}

TEST_F(GameLoop, EscapeRaisesOneExitRequestThatFreezesTheGame) {
    int opened = 0;
    bool windowOpen = false;
    GameHooksLoop.openExitWindow = [&] {
        ++opened;
        windowOpen = true;
    };
    GameHooksLoop.updateExitWindow = [&] { return windowOpen; };
    OnKeyDown(Kernel::VK_ESCAPE);
    OnKeyDown(Kernel::VK_ESCAPE);
    EXPECT_EQ(ExitRequest.load(), 1);
    GameHarness::Frame();
    EXPECT_EQ(ExitRequest.load(), 2);
    EXPECT_EQ(opened, 1);
    GameHarness::Frame();
    EXPECT_EQ(opened, 1) << "pressed twice, asked once";
    windowOpen = false; // answered no
    GameHarness::Frame();
    EXPECT_EQ(ExitRequest.load(), 0);
    GameHooksLoop.openExitWindow = nullptr;
    GameHooksLoop.updateExitWindow = nullptr;
}

TEST_F(GameLoop, SpeedSettingHoldsFramesBetweenUpdates) {
    struct Counter : Mode {
        void Update() override { ++updates; }
        int updates = 0;
    };
    ModeManager& modes = ModeManager::GetInstance();
    modes.Request([] { return std::unique_ptr<Utility::Task<>>(new Counter); });
    modes.m_fadeInFrames = modes.m_fadeOutFrames = 0;
    while (!dynamic_cast<Counter*>(modes.Current())) GameHarness::Frame();
    auto* counter = dynamic_cast<Counter*>(modes.Current());
    SpeedSetting = 4;
    const int before = counter->updates;
    for (int i = 0; i < 40; ++i) GameHarness::Frame();
    EXPECT_EQ(counter->updates - before, 10);
    SpeedSetting = 0x102;
    const int fast = counter->updates;
    for (int i = 0; i < 10; ++i) GameHarness::Frame();
    EXPECT_EQ(counter->updates - fast, 10);
    SpeedSetting = 1;
}

TEST_F(GameLoop, NoInputReachesTheGameDuringAFade) {
    Gamepad& pad = GamepadInstance();
    Fade::GetInstance().Start(8, 0, 0xFF000000);
    GameHarness::Frame();
    for (int s = 0; s < Gamepad::kSlots; ++s) EXPECT_EQ(pad.Slot(s).hold, 0u);
    for (int i = 0; i < 10; ++i) GameHarness::Frame();
    Fade::GetInstance().Start(1, 0, 0);
    GameHarness::Frame();
}

TEST_F(GameLoop, EveryDrawUsesTheGeneratorThatStartUpMade) {
    ASSERT_TRUE(GameRandom);
    EXPECT_EQ(GameWork::CurrentState().random.get(), GameRandom.get());
    EXPECT_EQ(CRandom::GetInstance().get(), GameRandom.get());
    CRandom::State before{}, after{};
    GameRandom->GetState(before);
    CRandom::Rand();
    GameRandom->GetState(after);
    EXPECT_EQ(after.counter, before.counter + 1);
}

} // namespace
