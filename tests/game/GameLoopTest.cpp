#include "screen/Fade.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/records/Est.h"
#include "screen/FontList.h"
#include "shell/ExitWindow.h"
#include "shell/GameScriptHost.h"
#include "shell/GameMain.h"
#include "framework/window/CWindowMessage.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/GameState.h"
#include "screen/ModeManager.h"
#include "screen/QXDraw.h"
#include "random/CRandom.h"
#include "framework/script/ScriptHost.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/Logo.h"
#include "graphics_core/2d/CSpriteParts.h"
#include "graphics_core/2d/CutTex.h"
#include "graphics_core/2d/Mark.h"
#include "graphics_core/2d/UIPad.h"
#include "graphics/3d/SceneDrawLayer.h"
#include "graphics/scene/NetIcon.h"
#include "kernel/sound/CSound.h"
#include "kernel/app/Application.h"
#include "kernel/thread/FramePacing.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/platform/OsWindow.h"
#include "kernel/platform/PadInput.h"
#include "kernel/platform/VirtualKeys.h"
#include "support/BoardGame.h"
#include "support/GameRun.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace GameLoopTestLocal {

// A stand-in for the opening movie: records its life.
std::vector<std::string> g_events;
class FakeDemo : public Mode {
public:
    FakeDemo() { g_events.push_back("demo created"); }
    void Update() override {}
};

// The whole game on the real kernel and the null devices, one frame at a time, without pacing.
class GameLoop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Start(TestSupport::Device::Null); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }
    static void Start(TestSupport::Device device) {
        ASSERT_TRUE(TestSupport::StartGame(device));
        ModeFactories::demo = [] { return std::unique_ptr<Utility::Task<>>(new FakeDemo); };
    }
    static Logo::CLogo* CurrentLogo() {
        return dynamic_cast<Logo::CLogo*>(ModeManager::GetInstance().Current());
    }
};

// The same on the real renderer, for tests that look at the picture.
class GameLoopPicture : public GameLoop {
protected:
    static void SetUpTestSuite() { Start(TestSupport::Device::Real); }
};

TEST_F(GameLoopPicture, LogoShowsAtOnceHoldsAndHandsOverToTheMovie) {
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

// The start-up loader of the running program: the resident resources, sound, and the services the
// start-up binds; the options reach the mixer.
TEST_F(GameLoop, TheStartUpLoaderMakesTheResidentResourcesAndSoundIsHeard) {
    // The loader starts with the logo, the game's first mode; where the suite's tests before this
    // one left the logo before it came, the logo comes again.
    if (ResourceLoadState == 0 && LoaderThreadId.load() == 0) {
        ASSERT_TRUE(TestSupport::EnterMode(ModeFactories::logo, [](Utility::Task<>* mode) {
            return dynamic_cast<Logo::CLogo*>(mode) != nullptr;
        }));
    }
    ASSERT_TRUE(TestSupport::WaitForLoader());
    ASSERT_EQ(ResourceLoadState, 1) << "the logo started the loader";
    ASSERT_EQ(LoaderThreadId.load(), 0u) << "the loader finished";
    GameHarness::Frame(); // the game thread takes over the loader's results at a frame's end
    EXPECT_NE(Utility::CSpriteParts::Window(), nullptr);
    EXPECT_NE(FontList[5], nullptr);
    EXPECT_NE(QX2D::Mark::GetInstancePointer(), nullptr);
    EXPECT_NE(QX2D::CutTex::GetInstancePointer(), nullptr);
    EXPECT_NE(QX2D::UIPad::GetInstancePointer(), nullptr);
    EXPECT_NE(QX2D::NetIcon::GetInstancePointer(), nullptr);
    ASSERT_NE(QXFramework::SoundPlayer::GetInstancePointer(), nullptr);
    EXPECT_TRUE(QXFramework::SoundPlayer::GetInstancePointer()->HasSoundManager()) << "sound is heard";
    EXPECT_NE(dynamic_cast<GameScriptHost*>(&QXFramework::GetScriptHost()), nullptr);
    EXPECT_NE(dynamic_cast<Draw::SceneDrawLayer*>(&QXFramework::GetDrawLayer()), nullptr);

    GameWork::Est& options = GameWork::EstInstance();
    const float saved = options.GetBgmVolume();
    options.SetBgmVolume(0.5f);
    EXPECT_FLOAT_EQ(Kernel::g_Sound->GetGroupVolume(0), 0.35f);
    options.ResetAll();
    EXPECT_FLOAT_EQ(Kernel::g_Sound->GetGroupVolume(0), 0.42f);
    EXPECT_FLOAT_EQ(Kernel::g_Sound->GetGroupVolume(1), 0.42f);
    EXPECT_FLOAT_EQ(Kernel::g_Sound->GetGroupVolume(2), 0.36f);
    options.SetBgmVolume(saved);
}

TEST_F(GameLoop, EscapeRaisesOneExitRequestThatFreezesTheGame) {
    struct Counter : Mode {
        void Update() override { ++updates; }
        int updates = 0;
    };
    ModeManager& modes = ModeManager::GetInstance();
    modes.Request([] { return std::unique_ptr<Utility::Task<>>(new Counter); });
    modes.m_fadeInFrames = modes.m_fadeOutFrames = 0;
    while (!dynamic_cast<Counter*>(modes.Current())) GameHarness::Frame();
    const Counter& counter = *dynamic_cast<Counter*>(modes.Current());

    OnKeyDown(Kernel::VK_ESCAPE);
    OnKeyDown(Kernel::VK_ESCAPE);
    EXPECT_EQ(ExitRequest.load(), 1);
    const int before = counter.updates;
    GameHarness::Frame();
    EXPECT_EQ(ExitRequest.load(), 2);
    const auto asked = ExitWindow::Current();
    ASSERT_NE(asked, nullptr);
    OnKeyDown(Kernel::VK_ESCAPE);
    GameHarness::Frame();
    EXPECT_EQ(ExitWindow::Current(), asked) << "pressed again, asked once";
    EXPECT_EQ(ExitRequest.load(), 2);
    EXPECT_EQ(counter.updates, before) << "no game update while the question is open";
    asked->Close(); // answered no
    for (int i = 0; i < 60 && ExitWindow::Current(); ++i) GameHarness::Frame();
    GameHarness::Frame();
    EXPECT_EQ(ExitRequest.load(), 0);
    GameHarness::Frame();
    EXPECT_GT(counter.updates, before) << "the game goes on";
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

// Return held on the keyboard all along: the game reads it before the fade, reads nothing in every
// frame of the fade, and reads it again once the fade has ended.
TEST_F(GameLoop, NoInputReachesTheGameDuringAFade) {
    struct Reader : Mode {
        void Update() override { held.push_back(GamepadInstance().GetHold()); }
        std::vector<std::uint32_t> held;
    };
    ModeManager& modes = ModeManager::GetInstance();
    modes.Request([] { return std::unique_ptr<Utility::Task<>>(new Reader); });
    modes.m_fadeInFrames = modes.m_fadeOutFrames = 0;
    for (int i = 0; i < 100 && !dynamic_cast<Reader*>(modes.Current()); ++i)
        GameHarness::Frame();
    auto* reader = dynamic_cast<Reader*>(modes.Current());
    ASSERT_NE(reader, nullptr);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_RETURN;
    Kernel::Platform::PadInput::OnEvent(key);
    GameHarness::Frame();
    GameHarness::Frame();
    ASSERT_EQ(reader->held.back(), 0x10u) << "the key reaches the game";

    Fade& fade = Fade::GetInstance();
    fade.Start(8, 0, 0xFF000000u);
    reader->held.clear();
    int fadeFrames = 0;
    while (!fade.IsFinished() && fadeFrames < 20) {
        GameHarness::Frame();
        ++fadeFrames;
    }
    EXPECT_GE(fadeFrames, 7);
    ASSERT_EQ(reader->held.size(), static_cast<std::size_t>(fadeFrames));
    // The update of the frame that started the fade still read the frame before it.
    for (std::size_t i = 1; i < reader->held.size(); ++i)
        EXPECT_EQ(reader->held[i], 0u) << "fade frame " << i;
    GameHarness::Frame();
    GameHarness::Frame();
    EXPECT_EQ(reader->held.back(), 0x10u) << "the key reaches the game again";

    key.type = SDL_KEYUP;
    Kernel::Platform::PadInput::OnEvent(key);
    fade.Start(1, 0, 0);
    GameHarness::Frame();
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

} // namespace GameLoopTestLocal
