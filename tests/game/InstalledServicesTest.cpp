// The services that the start-up installs, driven through the real frame loop with real input (SDL
// key and controller events read by the kernel's pad poll): the script host's key waits, fades,
// resource paths and key senders, the options' dot effect, the pad layer's slots, the lost-pad
// notice with its freeze, the message key wait, and the order of the shutdown.
#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "screen/Fade.h"
#include "screen/ModeManager.h"
#include "screen/QXDraw.h"
#include "shell/GameMain.h"
#include "shell/SwkbWindow.h"
#include "framework/FrameworkFakes.h"
#include "framework/script/Main.h"
#include "framework/script/ScriptHost.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/CWindowMessage.h"
#include "graphics_core/2d/CutTex.h"
#include "graphics_core/2d/Mark.h"
#include "graphics_core/2d/UIPad.h"
#include "graphics_core/resource/Texture.h"
#include "graphics/scene/NetIcon.h"
#include "kernel/app/Application.h"
#include "kernel/input/CPad.h"
#include "kernel/platform/PadInput.h"
#include "net/SyncGamepad.h"
#include "support/GameRun.h"
#include "support/TestControllers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace InstalledServicesTestLocal {

using FwTest::ScriptBehaviour;
using Kernel::Platform::PadDeviceInfo;
using Kernel::Platform::PadInput;
using QXFramework::Behaviour;

constexpr std::uint32_t kDecide = 0x10, kTop = 0x40;

void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    PadInput::OnEvent(e);
}

void ControllerButton(int which, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = which;
    e.cbutton.button = static_cast<Uint8>(button);
    PadInput::OnEvent(e);
}

using TestSupport::TestController;

// Attaches the controllers (kernel pad records 0, 1, ... in order) at the next poll.
void Attach(const std::vector<PadDeviceInfo>& devices) {
    TestSupport::AttachControllers(devices, 0);
}

// A mode that runs one scene script on its own scheduler.
class ScriptMode : public Mode {
public:
    explicit ScriptMode(ScriptBehaviour::Body body) : behaviour(FwTest::MakeBehaviour(std::move(body))) {
        behaviour->Start();
        main.AddBehaviour(behaviour);
        serial = ++s_made;
    }
    static inline int s_made = 0;
    int serial = 0;
    void Update() override {
        main.Exec();
        main.Draw();
    }
    QXFramework::Main main;
    std::shared_ptr<ScriptBehaviour> behaviour;
};

// A mode that counts its updates.
class CountingMode : public Mode {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

class InstalledServices : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() {
        QXFramework::Main::ClearWindows();
        TestSupport::StopGame();
    }
    // Each test starts on a plain mode with no screen fade running (a fade keeps input away).
    void SetUp() override {
        Switch<CountingMode>([] { return new CountingMode; });
        Fade::GetInstance().Start(1, 0, 0);
        Frames(2);
        ASSERT_TRUE(Fade::GetInstance().IsFinished());
    }
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        Key(SDL_SCANCODE_RETURN, false);
        PadInput::UseTestDevices({});
        PadInput::UseSystemDevices();
        Kernel::PadRescanRequest = true;
        for (int i = 0; i < 3; ++i)
            GameHarness::Frame();
    }

    // Switches to the mode the factory makes and runs frames until it is the current mode.
    template <class M> static M* Switch(std::function<M*()> make) {
        ModeManager& modes = ModeManager::GetInstance();
        modes.Request([make] { return std::unique_ptr<Utility::Task<>>(make()); });
        modes.m_fadeInFrames = modes.m_fadeOutFrames = 0;
        for (int i = 0; i < 100 && modes.IsSwitchPending(); ++i)
            GameHarness::Frame();
        M* mode = dynamic_cast<M*>(modes.Current());
        EXPECT_NE(mode, nullptr);
        return mode;
    }
    // Starts a script mode and runs frames until its script has taken its first step.
    static ScriptMode* Run(ScriptBehaviour::Body body) {
        ScriptMode* mode = Switch<ScriptMode>([body] { return new ScriptMode(body); });
        for (int i = 0; mode && i < 10 && mode->behaviour->steps == 0; ++i)
            GameHarness::Frame();
        return mode;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            GameHarness::Frame();
    }
    // Presses a key for one frame and lets it go.
    static void Press(SDL_Scancode code) {
        Key(code, true);
        GameHarness::Frame();
        Key(code, false);
    }
};

// A key wait of a script ends on Return pressed on the keyboard: the kernel reads the key, the pad
// layer puts it into the keyboard slot and the installed host answers the wait from it.
TEST_F(InstalledServices, KeyWaitEndsOnAKeyPressedOnTheKeyboard) {
    auto done = std::make_shared<bool>(false);
    auto wait = std::make_shared<std::shared_ptr<Behaviour::Co>>();
    ASSERT_NE(Run([done, wait](ScriptBehaviour& b, const Behaviour::Ptr&) {
                  if (b.Resume() == 0) {
                      b.Resume() = 1;
                      *wait = b.KeyWaitEx(kDecide, -1);
                      return true;
                  }
                  *done = true;
                  return true;
              }),
              nullptr);
    Frames(30);
    EXPECT_FALSE(*done) << "nothing was pressed";
    ASSERT_NE(*wait, nullptr);
    Press(SDL_SCANCODE_UP); // not in the wait's mask
    Frames(3);
    EXPECT_FALSE(*done);
    Press(SDL_SCANCODE_RETURN);
    Frames(3);
    EXPECT_TRUE(*done);
    EXPECT_EQ((*wait)->GetResumePoint(), -1);
    EXPECT_EQ(Behaviour::KeyWaitButtons, kDecide);
}

// FadeOut darkens the screen over its frames and the script waits for it; FadeIn brings the
// picture back the same way; FadeBlack is black at the next frame.
TEST_F(InstalledServices, ScriptFadesDarkenAndBrightenTheScreenOverTheirFrames) {
    auto step = std::make_shared<int>(0);
    const Fade& fade = Fade::GetInstance();
    ASSERT_NE(Run([step](ScriptBehaviour& b, const Behaviour::Ptr&) {
                  switch (b.Resume()) {
                  case 0:
                      b.Resume() = 1;
                      *step = 1;
                      if (b.FadeOut(20)) return true;
                      [[fallthrough]];
                  case 1:
                      b.Resume() = 2;
                      *step = 2;
                      b.FadeIn(20);
                      return true;
                  case 2:
                      b.Resume() = 3;
                      *step = 3;
                      b.FadeBlack();
                      return true;
                  default:
                      *step = 4;
                      return true;
                  }
              }),
              nullptr);
    // The alpha of the fade colour, frame by frame, while each step waits.
    std::map<int, std::vector<std::uint32_t>> alphas;
    for (int i = 0; i < 80 && *step < 3; ++i) {
        alphas[*step].push_back(fade.Current() >> 24);
        GameHarness::Frame();
    }
    ASSERT_EQ(*step, 3);
    for (int s : {1, 2}) {
        const auto& seen = alphas[s];
        ASSERT_GE(seen.size(), 15u) << "step " << s << " waited for its fade";
        const bool out = s == 1;
        for (std::size_t i = 1; i < seen.size(); ++i)
            EXPECT_TRUE(out ? seen[i] >= seen[i - 1] : seen[i] <= seen[i - 1])
                << "step " << s << " frame " << i;
        const auto between = std::count_if(seen.begin(), seen.end(), [](auto a) { return a > 0 && a < 255; });
        EXPECT_GE(between, 10) << "step " << s << " goes through its shades";
    }
    GameHarness::Frame();
    EXPECT_EQ(fade.Current(), 0xFF000000u) << "FadeBlack";
    Fade::GetInstance().Start(1, 0, 0);
    Frames(2);
}

// Resource paths take the high-detail prefix from the illustration option; the option effects reach
// the texture layer; with every pad read together the key sender is the player on the pad pressed.
TEST_F(InstalledServices, OptionsReachPathsAndTexturesAndKeySendersFollowThePadPressed) {
    GameWork::Est& options = GameWork::EstInstance();
    const auto illust = options.GetIllustEffect();
    const auto dots = options.GetDotEffect();
    options.SetIllustEffect(GameWork::Est::IllustHigh);
    EXPECT_EQ(std::string(Behaviour::ResourcePath("/Field/", "net.txd", true, false).c_str()),
              "/Field/H_net.txd");
    EXPECT_EQ(std::string(Behaviour::ResourcePath("/Field/", "net.txd", false, false).c_str()),
              "/Field/net.txd");
    options.SetIllustEffect(GameWork::Est::IllustClassic);
    EXPECT_EQ(std::string(Behaviour::ResourcePath("/Field/", "net.txd", true, false).c_str()),
              "/Field/net.txd");
    options.SetIllustEffect(illust);

    for (int mode : {GameWork::Est::Dot2, GameWork::Est::Dot1, GameWork::Est::DotNone}) {
        options.SetDotEffect(mode);
        EXPECT_EQ(QX2D::Texture::GetDotEffect(), mode);
    }
    options.SetDotEffect(dots);

    auto& players = GameWork::PlayerVector();
    const auto savedPlayers = players;
    players.assign(2, GameWork::Player());
    players[0].m_param.pad_slot = 4;
    players[1].m_param.pad_slot = 1;
    Attach({TestController(10), TestController(11)});
    Frames(2);
    ControllerButton(11, SDL_CONTROLLER_BUTTON_B, true); // decide on pad 1
    GameHarness::Frame();
    QXFramework::ScriptHost& host = QXFramework::GetScriptHost();
    Gamepad& pad = GamepadInstance();
    EXPECT_EQ(host.FindKeySender(0, kDecide), 0) << "one pad read: the player asked for";
    pad.SetInputMode(2);
    EXPECT_EQ(host.FindKeySender(0, kDecide), 1) << "all pads read: the player on pad 1";
    EXPECT_EQ(host.FindKeySender(0, kTop), -1) << "nobody pressed that";
    pad.SetInputMode(0);
    ControllerButton(11, SDL_CONTROLLER_BUTTON_B, false);
    players = savedPlayers;
}

// Each slot of the pad layer carries its own pad: controllers in slots 0-3, the keyboard in slot 4;
// the virtual pad (slot 5) is left to its writers and slots 6-8 are cleared every frame. The pad
// read for the game is the target's, or the keyboard's once the target's pad is gone; a listening
// read takes the listened slots only; masked buttons are not newly pressed.
TEST_F(InstalledServices, EachPadSlotCarriesItsOwnPad) {
    Attach({TestController(10), TestController(11)});
    Frames(2);
    Gamepad& pad = GamepadInstance();
    ASSERT_TRUE(pad.IsPadConnected(0));
    ASSERT_TRUE(pad.IsPadConnected(1));
    EXPECT_FALSE(pad.IsPadConnected(2));

    pad.SetTarget(1, false);
    ControllerButton(11, SDL_CONTROLLER_BUTTON_Y, true); // top face button on pad 1
    Key(SDL_SCANCODE_RETURN, true);
    GameHarness::beforeFrame = [&pad] {
        pad.Slot(5).hold = 0x4;
        pad.Slot(7).hold = 0x8;
    };
    GameHarness::Frame();
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(pad.Slot(0).hold, 0u);
    EXPECT_EQ(pad.Slot(1).hold, kTop);
    EXPECT_EQ(pad.Slot(1).trigger, kTop);
    EXPECT_EQ(pad.Slot(2).hold | pad.Slot(3).hold, 0u);
    EXPECT_EQ(pad.Slot(4).hold, kDecide);
    EXPECT_EQ(pad.Slot(4).trigger, kDecide);
    EXPECT_EQ(pad.Slot(5).hold, 0x4u) << "the virtual pad is its writers'";
    EXPECT_EQ(pad.Slot(7).hold, 0u) << "slots 6-8 are cleared";
    EXPECT_EQ(pad.GetHold(), kTop) << "the target pad 1";

    GameHarness::Frame();
    EXPECT_EQ(pad.Slot(1).hold, kTop);
    EXPECT_EQ(pad.Slot(1).trigger, 0u) << "held, no longer newly pressed";

    pad.SetInputMode(4);
    pad.ClearListen();
    pad.SetListen(4, true);
    EXPECT_EQ(pad.GetHold(), kDecide) << "only the listened keyboard";
    pad.SetListen(1, true);
    EXPECT_EQ(pad.GetHold(), kDecide | kTop);
    pad.ClearListen();
    pad.SetInputMode(0);

    pad.SetTriggerMask(kDecide);
    Key(SDL_SCANCODE_RETURN, false);
    GameHarness::Frame();
    EXPECT_EQ(pad.Slot(4).release, kDecide);
    Key(SDL_SCANCODE_RETURN, true);
    GameHarness::Frame();
    EXPECT_EQ(pad.Slot(4).hold, kDecide) << "a masked button is still held";
    EXPECT_EQ(pad.Slot(4).trigger, 0u) << "but not newly pressed";
    pad.SetTriggerMask(0);

    pad.SetTarget(2, false); // no controller on pad 2
    GameHarness::Frame();
    EXPECT_EQ(pad.GetTargetPad(), 4);
    EXPECT_EQ(pad.GetHold(), kDecide);
    ControllerButton(11, SDL_CONTROLLER_BUTTON_Y, false);
    pad.SetTarget(0, false);
}

// A controller pulled out during play: the frame end moves its player to the keyboard and the
// notice opens over the scene, which stands still until the player has read it; while it is open,
// message windows decide locally. The key on the keyboard closes it and the game goes on.
TEST_F(InstalledServices, ALostControllerOpensANoticeThatFreezesTheGame) {
    auto& players = GameWork::PlayerVector();
    const auto savedPlayers = players;
    players.assign(2, GameWork::Player());
    players[0].m_param.pad_slot = 0;
    players[0].m_param.p.name = "Ann";
    players[1].m_param.pad_slot = 1;
    Attach({TestController(10), TestController(11)});
    CountingMode* mode = Switch<CountingMode>([] { return new CountingMode; });
    ASSERT_NE(mode, nullptr);
    Frames(2);
    SetPadWatch(true);
    PadLostFlags = 0x1; // the scene reads player 0's pad
    const SwkbWindow& notice = SwkbWindow::Instance();
    const net::SyncGamepad& sync = net::SyncGamepadInstance();
    EXPECT_FALSE(sync.localWindow);

    Attach({TestController(11)}); // pad 0 is gone
    GameHarness::Frame();
    EXPECT_EQ(players[0].m_param.pad_slot, 4) << "moved to the keyboard";
    EXPECT_EQ(players[1].m_param.pad_slot, 1);
    GameHarness::Frame();
    ASSERT_NE(notice.Current(), nullptr);
    const int before = mode->updates;
    int frames = 0;
    bool pressed = false;
    while (notice.Current() && frames < 300) {
        EXPECT_TRUE(sync.localWindow) << "frame " << frames;
        const auto& text = notice.Current()->GetTextObject();
        if (!pressed && text && text->NextIsKeyWait()) {
            Press(SDL_SCANCODE_RETURN);
            pressed = true;
        } else {
            GameHarness::Frame();
        }
        ++frames;
    }
    EXPECT_TRUE(pressed) << "the notice waited for the key";
    EXPECT_EQ(notice.Current(), nullptr);
    EXPECT_GE(frames, 5);
    EXPECT_EQ(mode->updates, before) << "no game update while the notice is open";
    EXPECT_FALSE(sync.localWindow);
    Frames(2);
    EXPECT_GT(mode->updates, before) << "the game goes on";
    EXPECT_EQ(PadLostFlags & 0xF00, 0u);
    SetPadWatch(false);
    PadLostFlags = 0;
    players = savedPlayers;
}

// The message key wait's handle is the wait itself: it runs while the key is not pressed and has
// ended once the window took Return.
TEST_F(InstalledServices, MessageKeyWaitHandleEndsWithTheKey) {
    auto wait = std::make_shared<std::shared_ptr<Behaviour::Co>>();
    auto done = std::make_shared<bool>(false);
    ASSERT_NE(Run([wait, done](ScriptBehaviour& b, const Behaviour::Ptr&) {
                  switch (b.Resume()) {
                  case 0:
                      b.Resume() = 1;
                      b.MessageWindowOpen(
                          {Window::CWindowMessage::kDefault, Window::CWindowMessage::kDefault},
                          {Window::CWindowMessage::kDefault, Window::CWindowMessage::kDefault});
                      return true;
                  case 1:
                      b.Resume() = 2;
                      if (b.WindowTextOutString(0, "wait", 0, 0, 0, 0)) return true;
                      [[fallthrough]];
                  case 2:
                      b.Resume() = 3;
                      *wait = b.MessageKeyWaitHandle();
                      return true;
                  default:
                      *done = true;
                      return true;
                  }
              }),
              nullptr);
    for (int i = 0; i < 60 && !*wait; ++i)
        GameHarness::Frame();
    ASSERT_NE(*wait, nullptr);
    Frames(20);
    EXPECT_NE((*wait)->GetResumePoint(), -1) << "still waiting for the key";
    EXPECT_FALSE(*done);
    Press(SDL_SCANCODE_RETURN);
    for (int i = 0; i < 10 && !*done; ++i)
        GameHarness::Frame();
    EXPECT_TRUE(*done);
    EXPECT_EQ((*wait)->GetResumePoint(), -1);
    auto window = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->GetState(), Window::CWindowMessage::Closed) << "the window stays open";
}

} // namespace InstalledServicesTestLocal
