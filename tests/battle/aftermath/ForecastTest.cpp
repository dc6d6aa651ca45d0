// The battle forecast in a battle held on the board: the real loop runs Battle::CoBnxMain on the
// battle behaviour's stack. It shows both directions' ratings with the exact CRandom draws of the
// damage rules, lays its windows out by language, waits for the press of a human who operates a
// side (sending the decide once from a pad slot 0-4) or for the computer players' virtual press when
// no side is operated from a pad, and leaves its windows cleared behind a black screen.
#include "battle/aftermath/BattleAftermathFixture.h"

#include "battle/aftermath/CoBnxKeyWait.h"
#include "battle/aftermath/CoBnxMain.h"
#include "battle/load/BattleResources.h"
#include "battle/rules/aftermath/BnxLayout.h"
#include "battle/rules/aftermath/BnxRateDamage.h"
#include "battle/rules/state/BattleState.h"
#include "battle/services/CoBtBttlReset.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "foundation/text/TextOverride.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "framework/script/ScriptHost.h"
#include "framework/window/VariousWindow.h"
#include "game/mode/CpuKeys.h"
#include "graphics/scene/NetIcon.h"
#include "kernel/graphics/Graphics.h"
#include "random/CRandom.h"
#include "support/GameLanguage.h"
#include "support/InEachLanguage.h"
#include "support/HeldBattle.h"
#include "support/NoGraphicsDevice.h"
#include "support/PngFile.h"
#include "support/TextLayoutWatch.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ForecastTestLocal {

using TestSupport::BoardRecord;

// The game's script host with the one-shot exchange recorded: every call goes on to the host that
// was installed before.
class RecordingHost : public QXFramework::ScriptHost {
public:
    RecordingHost() : m_inner(QXFramework::GetScriptHost()) {}

    std::vector<std::pair<int, std::uint32_t>> sent;
    int starts = 0;
    int stops = 0;

    std::uint32_t GetRepeat() override { return m_inner.GetRepeat(); }
    std::uint32_t GetHold() override { return m_inner.GetHold(); }
    int FindKeySender(int player, std::uint32_t mask) override { return m_inner.FindKeySender(player, mask); }
    bool IsSyncActive() override { return m_inner.IsSyncActive(); }
    bool SyncInput() override { return m_inner.SyncInput(); }
    bool OneshotStart(const std::shared_ptr<QXFramework::Behaviour>& b) override {
        ++starts;
        return m_inner.OneshotStart(b);
    }
    void OneshotReceive() override { m_inner.OneshotReceive(); }
    void OneshotSend(int player, std::uint32_t value) override {
        sent.emplace_back(player, value);
        m_inner.OneshotSend(player, value);
    }
    bool OneshotStop(const std::shared_ptr<QXFramework::Behaviour>& b) override {
        ++stops;
        return m_inner.OneshotStop(b);
    }
    void PushFlag20() override { m_inner.PushFlag20(); }
    void PopFlag20() override { m_inner.PopFlag20(); }
    std::uint32_t GetFadeColor() override { return m_inner.GetFadeColor(); }
    std::uint32_t GetFadeTarget() override { return m_inner.GetFadeTarget(); }
    void StartFade(int frames, std::uint32_t from, std::uint32_t to) override { m_inner.StartFade(frames, from, to); }
    std::shared_ptr<QX2D::BG> LoadBG(const std::kstring& path) override { return m_inner.LoadBG(path); }
    std::shared_ptr<QX2D::SpriteAnime> LoadSpriteAnime(const std::kstring& path) override {
        return m_inner.LoadSpriteAnime(path);
    }
    std::shared_ptr<QXFramework::Object> CreateModelObject(QXFramework::Behaviour& behaviour, int index, int filter,
                                                           const std::array<float, 4>& position,
                                                           const std::array<float, 4>& rotation) override {
        return m_inner.CreateModelObject(behaviour, index, filter, position, rotation);
    }

private:
    QXFramework::ScriptHost& m_inner;
};

// The game language for the life of the scope.
class LanguageScope {
public:
    explicit LanguageScope(int language) : m_saved(CurrentLanguage) { CurrentLanguage = language; }
    ~LanguageScope() { CurrentLanguage = m_saved; }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    int m_saved;
};

CRandom::State RandomState() {
    CRandom::State s{};
    CRandom::GetInstance()->GetState(s);
    return s;
}

GameWork::EnemyParam& Enemy(int record) { return GameWork::World().enemies[std::size_t(record)].m_param; }

// Fighter values under which every rating of both directions is worked out by replay: AT 0 against
// DF 50 makes the attack and the finisher 0 or less (3 or 1 by one draw each), no attack magic
// draws nothing, and HP 2 rates 3 as column 0 and 1 as column 1.
void MakeDrawingFighter(GameWork::Param& p) {
    p.hp = 2;
    p.atk = 0;
    p.def = 50;
    p.mgc = 0;
    p.m_atk = 0;
    p.m_atk_n = 0;
    p.m_def = 0;
    p.bt_stat.hard = 0;
    p.bt_stat.confident = 0;
}

std::shared_ptr<QXFramework::VariousWindow> Panel(int slot) {
    return QXFramework::Behaviour::GetVariousWindow(slot);
}

// The argument values of the text items of a panel, item by item.
std::vector<std::vector<std::string>> PanelArgs(int slot) {
    std::vector<std::vector<std::string>> out;
    if (auto w = Panel(slot))
        for (const auto& item : w->GetTexts()) {
            std::vector<std::string> args;
            for (const auto& a : item.text->GetArgs())
                args.push_back(a.value);
            out.push_back(args);
        }
    return out;
}

class BattleAftermathForecast : public BattleAftermath {
protected:
    void TearDown() override {
        m_held.reset();
        BattleAftermath::TearDown();
    }

    // Starts a held battle between the fighters.
    std::shared_ptr<Battle::BattleBehaviour> StartHeld(std::vector<std::int32_t> fighters,
                                                       bool preload = false) {
        m_held.emplace(std::move(fighters));
        m_held->preload = preload;
        return m_held->Start([this](const auto& scene) { return Enter(scene); });
    }
    // Pushes the forecast and runs until its key wait has taken its first step. The current player's input is
    // automatic or not as its turn's start makes it.
    bool StartForecast(const std::shared_ptr<Battle::BattleBehaviour>& b) {
        Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
        b->GetCoroutines().Start(std::make_shared<Battle::CoBnxMain>());
        if (!TestSupport::FrameWatchdog().RunUntil([&] { return Waiting(b); }, 200, "the forecast's key wait"))
            return false;
        // Its first step.
        GameHarness::Frame();
        return true;
    }
    static bool Waiting(const std::shared_ptr<Battle::BattleBehaviour>& b) {
        return !b->GetCoroutines().Empty() &&
               std::dynamic_pointer_cast<Battle::CoBnxMain::CoKeyWait>(b->GetCoroutines().Top()) != nullptr;
    }
    bool Ended(int budget) {
        return TestSupport::FrameWatchdog().RunUntil([&] { return m_held->BackToHold(); }, budget, "the forecast's end");
    }
    bool EndedWithin(int frames) {
        for (int f = 0; f < frames; ++f) {
            if (m_held->BackToHold()) return true;
            GameHarness::Frame();
        }
        return m_held->BackToHold();
    }

    std::optional<TestSupport::HeldBattle> m_held;
};

void PlaceMonster(int record) {
    const int at[2] = {5, 5};
    GameWork::EnemyParam::InitFromMonster(12, &Enemy(record), 0, at);
    Enemy(record).p.hp = Enemy(record).p.max_hp = 999;
}

// Neither side operated from a pad (two computer players; a computer player against a monster; the
// same with no graphics device; two computer players on a human's turn): the forecast shows both directions' ratings as the replayed draws
// give them, ends through the virtual decide press and leaves no window and a black screen behind.
TEST_F(BattleAftermathForecast, WithoutAPadTheVirtualPressEndsItAfterTheRatingsOfTheExactDraws) {
    struct Case {
        const char* name;
        BoardRecord record;
        std::vector<std::int32_t> fighters;
        bool noDevice;
    };
    const Case cases[] = {
        {"two computer players", BoardRecord().Computer().Computer().Computer().Computer(), {0, 1}, false},
        {"a computer player against a monster", BoardRecord().Computer().Computer().Computer().Computer(), {0, 4},
         false},
        {"two computer players, no graphics device", BoardRecord().Computer().Computer().Computer().Computer(),
         {0, 1}, true},
        // The virtual press is not refused, nor the human's pad read, on the human's own turn.
        {"two computer players on the turn of a human who does not fight",
         BoardRecord().Human(4).Computer().Computer().Computer().CurrentPlayer(0), {1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<TestSupport::NoGraphicsDevice> noDevice;
        if (c.noDevice) noDevice.emplace();
        UseRecord(c.record);
        PlaceMonster(0);
        auto b = StartHeld(c.fighters);
        ASSERT_TRUE(b);
        RecordingHost host;
        QXFramework::ScriptHostScope hostScope{host};
        MakeDrawingFighter(*Battle::GetSlot(0)->param);
        MakeDrawingFighter(*Battle::GetSlot(1)->param);

        const CRandom::State before = RandomState();
        ASSERT_TRUE(StartForecast(b));
        // Side 0's attack and finisher, then side 1's: four draws and no more.
        CRandom replay(0);
        replay.SetState(before);
        std::array<std::string, 4> rated;
        for (std::size_t i = 0; i < 4; ++i) {
            const std::uint32_t v = (replay.Step() % 0xFFFFFFFEu) >> 1;
            rated[i] = Battle::BnxRateDamage({0, 1, 0, 1}, (v & 2) ? 3 : 1, 2, int(i / 2));
        }
        CRandom::State expected{};
        replay.GetState(expected);
        EXPECT_EQ(RandomState().state, expected.state);
        EXPECT_EQ(RandomState().counter, expected.counter);

        const std::string none = Battle::BnxRateDamage({0, 1, 0, 1}, 0, 2, 0);
        const std::string noneDefending = Battle::BnxRateDamage({0, 1, 0, 1}, 0, 2, 1);
        const std::string noMagic = GetText(35);
        const auto top = PanelArgs(1);
        const auto bottom = PanelArgs(2);
        ASSERT_EQ(top.size(), 4u);
        ASSERT_EQ(bottom.size(), 4u);
        EXPECT_EQ(top[0], (std::vector<std::string>{rated[0], rated[1], none, none}));
        EXPECT_EQ(bottom[0], (std::vector<std::string>{rated[2], rated[3], noneDefending, noneDefending}));
        EXPECT_EQ(top[1], std::vector<std::string>{noMagic});
        EXPECT_EQ(bottom[1], std::vector<std::string>{noMagic});
        EXPECT_EQ(top[3], std::vector<std::string>{GetText(1193)});

        // The forecast's background and the battle icons as sprite entries 3 and 4.
        const bool illustrated = GameWork::EstInstance().GetIllustEffect() != GameWork::Est::IllustClassic;
        ASSERT_FALSE(b->GetBGs().empty());
        EXPECT_EQ(b->GetBGs()[0], Battle::Resources().nextBackgrounds[illustrated ? 1 : 0]);
        ASSERT_EQ(b->SpriteAnimeCount(), 5u);
        EXPECT_EQ(b->GetSpriteAnimes()[3], Battle::Resources().icons[0]);
        EXPECT_EQ(b->GetSpriteAnimes()[4], Battle::Resources().icons[1]);
        EXPECT_EQ(QX2D::NetIcon::TurnMask, 0u);

        ASSERT_TRUE(Ended(600));
        EXPECT_EQ(host.starts, 0);
        EXPECT_TRUE(host.sent.empty());
        EXPECT_EQ(QXFramework::Main::GetWindow(1), nullptr);
        EXPECT_EQ(QXFramework::Main::GetWindow(2), nullptr);
        EXPECT_EQ(QXFramework::GetScriptHost().GetFadeTarget(), 0xFF000000u);
        // Nothing drawn after the ratings.
        EXPECT_EQ(RandomState().counter, expected.counter);
        m_held.reset();
        LeaveBoard();
    }
}

// A side operated from a human player's pad is watched on that pad, its player's turn icon lit:
// nothing ends the wait until that press, which is sent once as the operating player's decide when
// it comes from pad slots 0-4 (not from another slot).
TEST_F(BattleAftermathForecast, AHumanPressEndsTheWaitAndIsSentFromPadSlotsZeroToFour) {
    struct Case {
        const char* name;
        BoardRecord record;
        std::vector<std::int32_t> fighters;
        int monsterOperator;      // the player whose link entry the monster's names, -1 none
        int padSlot;              // the pad that presses
        std::uint32_t turnMask;   // the turn icons lit while waiting
        std::vector<std::pair<int, std::uint32_t>> sent;
    };
    const Case cases[] = {
        {"a human on the keyboard attacking a monster", BoardRecord().Human(4).Computer().Computer().Computer(),
         {0, 4}, -1, 4, 0x1, {{0, 0x10}}},
        {"a human on the keyboard defending", BoardRecord().Computer().Human(4).Computer().Computer(), {0, 1}, -1, 4,
         0x2, {{1, 0x10}}},
        {"a monster operated by the human on the keyboard", BoardRecord().Computer().Human(4).Computer().Computer(),
         {0, 4}, 1, 4, 0x2, {{1, 0x10}}},
        {"a human on pad slot 6", BoardRecord().Human(6).Computer().Computer().Computer(), {0, 4}, -1, 6, 0x1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseRecord(c.record);
        PlaceMonster(0);
        Enemy(0).p.status[29] = c.monsterOperator;
        auto b = StartHeld(c.fighters);
        ASSERT_TRUE(b);
        RecordingHost host;
        QXFramework::ScriptHostScope hostScope{host};
        ASSERT_TRUE(StartForecast(b));
        EXPECT_EQ(QX2D::NetIcon::TurnMask, c.turnMask);
        EXPECT_FALSE(EndedWithin(300)) << "no press, no end";
        EXPECT_EQ(host.starts, 1);

        const int pad = c.padSlot;
        GameHarness::beforeFrame = [pad] {
            Gamepad::Words& words = GamepadInstance().Slot(pad);
            words.hold = words.trigger = words.repeat = 0x10;
        };
        ASSERT_TRUE(Ended(200));
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(host.sent, c.sent);
        EXPECT_EQ(host.stops, 1);
        EXPECT_EQ(QX2D::NetIcon::TurnMask, 0u);
        m_held.reset();
        LeaveBoard();
    }
}

// The windows stand where the layout of the language their texts are shown in puts them: the top one
// at y 48, the bottom one at y 360, both 312 pixels high. A language whose data holds no forecast
// texts of its own shows the English ones, laid out as in English.
TEST_F(BattleAftermathForecast, TheWindowsFollowTheLanguageOfTheTextsShown) {
    struct Case {
        const char* name;
        int language;
        bool ownTexts;
        int layoutLanguage;
    };
    const Case cases[] = {
        {"English", 1, false, 1},
        {"Japanese with the English texts", 0, false, 1},
        {"Chinese with the English texts", 2, false, 1},
        {"Japanese with texts of its own", 0, true, 0},
        {"Chinese with texts of its own", 2, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageScope scope(c.language);
        std::optional<TextOverride> attacking, defending;
        if (c.ownTexts) {
            attacking.emplace(624, "\\p[Forecast]", c.language);
            defending.emplace(625, "\\p[Forecast]", c.language);
        }
        UseRecord(BoardRecord().Computer().Computer().Computer().Computer());
        auto b = StartHeld({0, 1});
        ASSERT_TRUE(b);
        ASSERT_TRUE(StartForecast(b));
        const Battle::BnxLayout layout = Battle::BnxLayoutFor(c.layoutLanguage);
        for (int slot : {1, 2}) {
            auto w = Panel(slot);
            ASSERT_TRUE(w);
            EXPECT_EQ(w->GetWidth(), float(layout.WindowWidth()));
            EXPECT_EQ(w->GetHeight(), 312.0f);
            const auto at = w->GetMove() ? w->GetMove()->Position() : std::array<int, 2>{};
            EXPECT_EQ(at, (std::array<int, 2>{layout.WindowX(), slot == 1 ? 48 : 360}));
        }
        ASSERT_TRUE(Ended(600));
        m_held.reset();
        LeaveBoard();
    }
}

// The forecast on the real renderer, in English and in Japanese (whose data shows the English texts):
// while the person at the keyboard reads it, its lines stand inside their windows and nothing lies
// over them; the frame is written to build/battle-frames/.
class BattleAftermathForecastOnScreen : public BattleAftermathForecast,
                                        public ::testing::WithParamInterface<int> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }

    TestSupport::GameLanguage language{GetParam()};
};

TEST_P(BattleAftermathForecastOnScreen, ItsLinesStandInsideTheirWindows) {
    GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
    UseRecord(BoardRecord().Human(4).Computer().Computer().Computer());
    auto b = StartHeld({0, 1}, true);
    ASSERT_TRUE(b);
    // As the battle's end does before the forecast: the stage is cleared.
    b->GetCoroutines().Start(std::make_shared<Battle::CoBtBttlReset>(true));
    ASSERT_TRUE(Ended(60));
    TestSupport::TextLayoutWatch layout;
    layout.overlapsWhen = [] { return true; };
    ASSERT_TRUE(StartForecast(b));
    // The windows slide in and the lines are typed: read them once they stand.
    for (int f = 0; f < 90; ++f) {
        GameHarness::Frame();
        TestSupport::TextLayoutWatch::AfterFrame();
    }
    std::vector<std::uint8_t> picture;
    Kernel::Graphics::Size size{};
    Kernel::Graphics::CaptureNextPresent(&picture, &size);
    GameHarness::Frame();
    TestSupport::TextLayoutWatch::AfterFrame();
    Kernel::Graphics::CaptureNextPresent(nullptr, nullptr);
    ASSERT_TRUE(Waiting(b)) << "the forecast waits for the person";
    // A face of each fighter in each window.
    for (int i = 0; i < 4; ++i) {
        const auto face = std::dynamic_pointer_cast<QXFramework::S2DObject>(b->GetObject(192 + i));
        ASSERT_TRUE(face) << "face " << i;
        const int window = i < 2 ? 1 : 2;
        const auto w = Panel(window);
        ASSERT_TRUE(w && w->GetMove());
        const auto at = w->GetMove()->Position();
        EXPECT_TRUE(face->GetScreenX() > float(at[0]) && face->GetScreenX() < float(at[0]) + w->GetWidth() &&
                    face->GetScreenY() > float(at[1]) && face->GetScreenY() < float(at[1]) + w->GetHeight())
            << "face " << i << " at (" << face->GetScreenX() << ", " << face->GetScreenY()
            << ") stands outside window " << window;
    }
    EXPECT_EQ(layout.Faults(), "");
    ASSERT_FALSE(picture.empty());
    const std::filesystem::path folder = std::filesystem::path(MASU_BUILD_DIR) / "battle-frames";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(TestSupport::WritePng(
        folder / (std::string("forecast-") + TestSupport::LanguageName({GetParam(), 0}) + ".png"), picture,
        size.width, size.height));
    GameHarness::beforeFrame = [] {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words.hold = words.trigger = words.repeat = 0x10;
    };
    EXPECT_TRUE(Ended(200));
    GameHarness::beforeFrame = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Languages, BattleAftermathForecastOnScreen,
                         ::testing::Values(TestSupport::kEnglishGame, TestSupport::kJapaneseGame,
                                           TestSupport::kTraditionalChineseGame),
                         TestSupport::LanguageName);

} // namespace ForecastTestLocal
