// The key configuration through the real frame loop: F1 on a board game (typed as SDL key events
// through the window's path), then keys held and let go, as a person types them. What the confirmed
// assignment leaves in the keyboard pad map and in Setting.ini, worked out by hand from the tables.
#include "game/BoardModeFixture.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "framework/window/VariousWindow.h"
#include "game/mode/GameFlags.h"
#include "game/options/CoKeyConfig.h"
#include "game/options/KeyConfig.h"
#include "graphics_core/resource/TXD.h"
#include "kernel/app/Application.h"
#include "kernel/file/Settings.h"
#include "kernel/platform/PadInput.h"
#include "support/Keyboard.h"
#include "support/ScopedValue.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace KeyConfigTestLocal {

namespace fs = std::filesystem;
namespace Rules = Game::KeyConfigRules;

// DirectInput codes of the keys the tests type.
constexpr int kEsc = 1, kTab = 15, kEnter = 28, kLeftShift = 42, kF1 = 59, kBackspace = 14;

// The SDL scancode that gives a DirectInput key code.
int Scancode(int code) {
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s)
        if (Kernel::Platform::PadInput::KeyCodeFromScancode(s) == code) return s;
    ADD_FAILURE() << "no scancode gives key code " << code;
    return SDL_SCANCODE_UNKNOWN;
}

// The codes of the twelve keys 1-9, 0, - and Yen (all assignable).
const std::vector<int> kTwelveKeys = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 125};

class KeyConfig : public BoardModeTest {
protected:
    void SetUp() override {
        // The key handler comes with the start-up loader.
        ASSERT_TRUE(TestSupport::WaitForLoader());
        UseRecord(TestSupport::BoardRecord().Human(4).Computer());
        Kernel::ResetPadMaps();
        scene = TestSupport::BoardScene::Idle();
        ASSERT_TRUE(Enter(scene));
        Settle();
    }
    void TearDown() override {
        keyboard.ReleaseAll();
        // A configuration left open goes (its key handler back).
        if (Game::KeyConfig* config = Game::KeyConfig::GetInstancePointer()) config->GetCoroutines().Clear();
        ExitRequest = 0;
        Kernel::ResetPadMaps();
        BoardModeTest::TearDown();
    }

    static Game::KeyConfig& Config() { return Game::KeyConfig::GetInstance(); }
    static std::shared_ptr<Game::KeyConfig::CoKeyConfig> Screen() {
        Game::KeyConfig& config = Config();
        if (config.GetCoroutines().Empty()) return nullptr;
        return std::dynamic_pointer_cast<Game::KeyConfig::CoKeyConfig>(config.GetCoroutines().Top());
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            GameHarness::Frame();
    }
    static void Settle() { Frames(3); }

    // Holds the keys for a few frames, then lets everything go for a few.
    void Tap(const std::vector<int>& codes) {
        std::vector<int> scancodes;
        for (int code : codes)
            scancodes.push_back(Scancode(code));
        keyboard.Hold(scancodes);
        Frames(2);
        keyboard.ReleaseAll();
        Frames(2);
    }
    // F1, then frames until phase 1 waits (false when it does not come).
    bool OpenPhase1() {
        Tap({kF1});
        return TestSupport::FrameWatchdog().RunUntil([] { return Screen() && Screen()->Phase() == 1; }, 200,
                                                     "phase 1 of the key configuration");
    }
    bool OpenPhase2() {
        if (!OpenPhase1()) return false;
        Tap({kEnter});
        return TestSupport::FrameWatchdog().RunUntil([] { return Screen() && Screen()->Phase() == 2; }, 200,
                                                     "phase 2 of the key configuration");
    }
    bool WaitClosed(int budget = 200) {
        return TestSupport::FrameWatchdog().RunUntil([] { return !Config().IsActive(); }, budget,
                                                     "the key configuration to close");
    }
    static std::array<std::int32_t, 16> KeyboardCodes() {
        std::array<std::int32_t, 16> codes{};
        for (int n = 0; n < 16; ++n)
            codes[std::size_t(n)] = Kernel::ButtonMaps[Kernel::KeyboardMapIndex][n].code;
        return codes;
    }
    fs::path SettingsFile() const { return m_settings.Path() / "Setting.ini"; }
    std::string SettingsText() const {
        std::ifstream in(SettingsFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TestSupport::Keyboard keyboard;
    std::shared_ptr<TestSupport::BoardScene> scene;
    TestSupport::TempDir m_settings;
    Game::Maker<std::kstring()>::Scope m_settingsFolder{
        Game::KeyConfig::settingsFolder,
        [this] { return std::kstring(std::string_view(m_settings.Folder())); }};
};

TEST_F(KeyConfig, F1OpensItOnlyInAnOfflineBoardGameWithNothingPendingAndTheGameStandsStill) {
    // F1 in an offline board game opens the configuration; the board's passes stop while it runs.
    ASSERT_TRUE(OpenPhase1());
    const int passes = scene->Passes();
    Frames(10);
    EXPECT_EQ(scene->Passes(), passes) << "the game is frozen underneath";
    // F1 again (the key handler is out) and a request while it runs change nothing.
    const Game::KeyConfig::CoKeyConfig* screen = Screen().get();
    Tap({kF1});
    Config().RequestOpen();
    Frames(2);
    EXPECT_EQ(Screen().get(), screen);
    EXPECT_FALSE(Config().IsRequested());
    // Esc while it exists is no exit question.
    Tap({kEsc});
    EXPECT_EQ(ExitRequest.load(), 0);
    ASSERT_TRUE(WaitClosed());
    Frames(2);
    EXPECT_GT(scene->Passes(), passes) << "the game goes on once it has closed";
    // Esc raises the exit question again: the game's key handler is back.
    keyboard.Hold({Scancode(kEsc)});
    EXPECT_NE(ExitRequest.load(), 0);
    ExitRequest = 0;
    keyboard.ReleaseAll();
    Settle();

    // Online, and with the exit question pending when F1 goes down: nothing, then or later.
    Game::OnlineGame = 1;
    Tap({kF1});
    Game::OnlineGame = 0;
    Frames(4);
    EXPECT_FALSE(Config().IsActive()) << "online";
    ExitRequest = 1;
    keyboard.Hold({Scancode(kF1)});
    ExitRequest = 0;
    keyboard.ReleaseAll();
    Frames(4);
    EXPECT_FALSE(Config().IsActive()) << "an exit question pending";
}

TEST_F(KeyConfig, F1OutsideTheBoardGameDoesNothing) {
    LeaveBoard();
    BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
    ChangeModeToTitle();
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [] { return BoardTest::InMode(typeid(BoardTest::ProbeMode)); }, 200, "the probe mode"));
    Tap({kF1});
    Frames(4);
    EXPECT_FALSE(Config().IsActive());
}

TEST_F(KeyConfig, EscAndThePadsCancelLeaveTheMapAndSettingIniAlone) {
    const auto before = KeyboardCodes();
    // Esc in phase 1; the pad's cancel in phase 1 (Backspace is cancel's fixed key); Esc in phase 2
    // after keys were taken.
    const std::vector<std::vector<int>> ways = {{kEsc}, {kBackspace}, {kEnter, 20, 21, kEsc}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.size());
        ASSERT_TRUE(OpenPhase1());
        for (int code : way) {
            Tap({code});
            if (code == kEnter) {
                ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
                    [] { return Screen() && Screen()->Phase() == 2; }, 200, "phase 2"));
            }
        }
        ASSERT_TRUE(WaitClosed());
        EXPECT_EQ(KeyboardCodes(), before);
        EXPECT_FALSE(fs::exists(SettingsFile()));
    }
}

TEST_F(KeyConfig, TheConfirmedAssignmentIsTheKeysTakenByTheRulesOfTheTable) {
    // Each case types its keys in phase 2 (each tapped alone); the expected codes of bits 0-15.
    // Defaults: W S A D E Q O I Z X, -, -, -, -, B N.
    const std::array<std::int32_t, 16> defaults = {17, 31, 30, 32, 18, 16, 24, 23,
                                                   44, 45, 0,  0,  0,  0,  48, 49};
    struct Case {
        const char* name;
        std::vector<std::vector<int>> taps;
        std::array<std::int32_t, 16> expected;
    };
    auto with = [&](std::initializer_list<std::pair<int, std::int32_t>> changes) {
        std::array<std::int32_t, 16> codes = defaults;
        for (auto [bit, code] : changes)
            codes[std::size_t(bit)] = code;
        return codes;
    };
    std::vector<std::vector<int>> twelve;
    for (int code : kTwelveKeys)
        twelve.push_back({code});
    // The buttons in the order asked: up, down, left, right, cancel, decide, 0x80, 0x40, 0x100, 0x200,
    // 0x4000, 0x8000 (bits 0 1 2 3 5 4 7 6 8 9 14 15).
    const std::vector<Case> cases = {
        {"twelve new keys, applied by the twelfth",
         twelve,
         {2, 3, 4, 5, 7, 6, 9, 8, 10, 11, 0, 0, 0, 0, 12, 125}},
        // K takes up; W, which gave up, takes K's nothing; then Enter confirms.
        {"a new key for up", {{37}, {kEnter}}, with({{0, 37}})},
        // S (down) pressed for up: S gives up, W takes S's down.
        {"a key of another button swaps", {{31}, {kEnter}}, with({{0, 31}, {1, 17}})},
        // Kind 0 (Right Ctrl, Convert, No-convert), kind 2 (Space, Left Ctrl, numpad 7) and keys not in
        // the table (Left Windows, "=") are never taken: K then goes to up.
        {"refused keys",
         {{157}, {121}, {123}, {57}, {29}, {71}, {219}, {13}, {37}, {kEnter}},
         with({{0, 37}})},
        // Tab keeps up's W; K goes to down and S has nothing; Shift goes back to down, which K still
        // gives; J then takes down from K (K gets J's nothing).
        {"Tab and Shift", {{kTab}, {37}, {kLeftShift}, {36}, {kEnter}}, with({{1, 36}})},
        {"Shift on the first button stays there", {{kLeftShift}, {37}, {kEnter}}, with({{0, 37}})},
        // F1 puts the built-in keys back, whatever was taken before.
        {"F1 after changes", {{37}, {36}, {kF1}, {kEnter}}, defaults},
        {"Tab twelve times keeps everything", std::vector<std::vector<int>>(12, {kTab}), defaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Kernel::ResetPadMaps();
        fs::remove(SettingsFile());
        ASSERT_TRUE(OpenPhase2());
        for (const auto& tap : c.taps)
            Tap(tap);
        // The picture stays 30 frames after the assignment, then the screens close.
        ASSERT_TRUE(WaitClosed());
        EXPECT_EQ(KeyboardCodes(), c.expected);
        for (int n = 0; n < 16; ++n)
            EXPECT_EQ(Kernel::ButtonMaps[Kernel::KeyboardMapIndex][n].kind, 1) << "entry " << n;
        // Setting.ini has the map: section Input, keys Pad4_n_0 (kind 1) and Pad4_n_1 (the code).
        const std::string text = SettingsText();
        EXPECT_NE(text.find("[Input]"), std::string::npos);
        for (int n = 0; n < 16; ++n) {
            EXPECT_NE(text.find("Pad4_" + std::to_string(n) + "_0=\"1\""), std::string::npos)
                << "entry " << n;
            EXPECT_NE(text.find("Pad4_" + std::to_string(n) + "_1=\"" +
                                std::to_string(c.expected[std::size_t(n)]) + "\""),
                      std::string::npos)
                << "entry " << n;
        }
    }
}

TEST_F(KeyConfig, KeysHeldFromBeforeAreNotTakenUntilLetGo) {
    ASSERT_TRUE(OpenPhase1());
    // Enter held into phase 2, with K: nothing is taken while they stay down.
    keyboard.Hold({Scancode(kEnter), Scancode(37)});
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([] { return Screen() && Screen()->Phase() == 2; }, 200,
                                                      "phase 2"));
    Frames(10);
    EXPECT_EQ(Screen()->CurrentButton(), 0);
    EXPECT_TRUE(Screen()->WaitingForRelease());
    // Caps Lock staying down does not hold the wait.
    keyboard.Hold({Scancode(58)});
    Frames(2);
    EXPECT_FALSE(Screen()->WaitingForRelease());
    // K pressed now takes up; held on, it takes nothing more.
    keyboard.Hold({Scancode(58), Scancode(37)});
    Frames(6);
    EXPECT_EQ(Screen()->CurrentButton(), 1);
    EXPECT_EQ(Screen()->Map()[37], 0x1u);
    EXPECT_EQ(Screen()->Set()[37], 1);
    keyboard.ReleaseAll();
    Frames(2);
    Tap({kEsc});
    ASSERT_TRUE(WaitClosed());
}

TEST_F(KeyConfig, AnUnwritableSettingIniIsSaidAndTheNewMapStaysInEffect) {
    // A folder where the file goes: it cannot be written.
    fs::create_directories(SettingsFile() / "in the way");
    ASSERT_TRUE(OpenPhase2());
    Tap({37});
    Tap({kEnter});
    ASSERT_TRUE(
        TestSupport::FrameWatchdog().RunUntil([] { return Config().LastWriteFailed(); }, 50, "the write"));
    const auto screen = Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->HelpWindow()->GetTexts().size(), 1u);
    const auto expected =
        String::CStringBase::CreateDefault(GetText(Game::KeyConfig::CoKeyConfig::kWriteFailed), {}, 0, 0);
    EXPECT_EQ(screen->HelpWindow()->GetTexts().front().text->GetTokens(), expected->GetTokens());
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(Kernel::ButtonMaps[Kernel::KeyboardMapIndex][0].code, 37) << "the new map is in effect";
    EXPECT_TRUE(fs::is_directory(SettingsFile()));
}

TEST_F(KeyConfig, TheKeyIconsHoldEveryPartTheScreenDraws) {
    const std::shared_ptr<QX2D::TXD>& icons = Config().GetKeyIcons();
    ASSERT_NE(icons, nullptr);
    const auto has = [&](int part) {
        return part >= 0 && std::size_t(part) < icons->parts.size() &&
               icons->parts[std::size_t(part)].width > 0;
    };
    for (const Game::KeyCapRow& row : Game::KeyCapTable)
        EXPECT_TRUE(has(row.part)) << row.name;
    for (int glyph = 0; glyph < 12; ++glyph)
        EXPECT_TRUE(has(glyph)) << "glyph " << glyph;
    EXPECT_TRUE(has(Game::kNoKeyCap));
    EXPECT_NE(Config().GetControllerPicture(), nullptr);
}

} // namespace KeyConfigTestLocal
