// The final check of a new game, pushed for a flow on the setup behaviour in the real game loop:
// the level and composition plates, one plate per player by its kind, the week line, the
// confirmation and what the screen leaves behind.
#include "title/screens/SttChk.h"

#include "foundation/records/Pev.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/window/VariousWindow.h"
#include "framework/display/S2DObject.h"
#include "framework/display/UIPadObject.h"
#include "support/BoardRecord.h"
#include "support/GameRun.h"
#include "support/ScopedValue.h"
#include "title/flow/SetupScreens.h"
#include "title/flow/StartStand.h"
#include "title/flow/TitleFlowHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace SttChkTestLocal {

using String::CStringBase;
using Title::TitleGo;
using TitleFlowTest::HostMode;

constexpr std::uint32_t kDecide = 0x10;

// The characters a text shows, markup left out.
std::u32string Shown(const CStringBase& text) {
    std::u32string chars;
    for (const CStringBase::Data_s& token : text.GetTokens())
        if (token.kind == CStringBase::KChar) chars.push_back(char32_t(token.value));
    return chars;
}
std::u32string Expected(TextID id, CStringBase::Args args = {}) {
    return Shown(CStringBase(std::string_view(GetText(id)), std::move(args), 0, 0, nullptr, nullptr));
}
// The texts of a window slot, each as shown; empty when the slot holds no panel window.
std::vector<std::u32string> WindowTexts(int slot) {
    std::vector<std::u32string> texts;
    if (auto window = std::dynamic_pointer_cast<QXFramework::VariousWindow>(QXFramework::Main::GetWindow(slot)))
        for (const auto& item : window->GetTexts())
            texts.push_back(Shown(*item.text));
    return texts;
}

class FinalCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() {
        QXFramework::Main::ClearWindows();
        TestSupport::StopGame();
    }
    void SetUp() override {
        host = TitleFlowTest::EnterHost();
        ASSERT_NE(host, nullptr);
        flow = TitleGo::StartStand::Create();
    }
    void TearDown() override { GameHarness::beforeFrame = nullptr; }

    // A seat of the flow: its plate, and its saved name (64 bytes at most, unterminated when full).
    void Seat(int i, std::int32_t number, int padSlot, int padKind, std::string_view name = {}) {
        Title::PlayerPlate& plate = flow->entries[std::size_t(i)];
        plate.number = number;
        plate.padSlot = padSlot;
        plate.padKind = padKind;
        SaveData::PSN& record = flow->seatRecords[std::size_t(i)];
        std::memset(record.name, 0, sizeof record.name);
        name.copy(record.name, std::min(name.size(), sizeof record.name));
    }

    // Pushes the screen and runs until its closing message waits; then checks run.
    bool RunUntilWaiting() {
        screen = std::dynamic_pointer_cast<TitleGo::SttChk>(Title::SetupScreens::makeSttChk(*flow));
        if (!screen) return false;
        GameHarness::beforeFrame = [] { GamepadInstance().Slot(0) = Gamepad::Words{}; };
        host->Go().GetCoroutines().Start(screen);
        return TestSupport::FrameWatchdog().RunUntil([&] { return screen->IsWaiting(); }, 600, "the closing message");
    }
    // Presses decide on every pad on every other frame until the screen has ended.
    bool Confirm() {
        GameHarness::beforeFrame = [frame = 0]() mutable {
            const std::uint32_t buttons = frame++ % 2 == 0 ? kDecide : 0;
            for (int slot = 0; slot < 5; ++slot) {
                Gamepad::Words& words = GamepadInstance().Slot(slot);
                words.hold = words.trigger = words.repeat = buttons;
            }
        };
        const bool ended = TestSupport::FrameWatchdog().RunUntil(
            [&] { return screen->GetResumePoint() == QXFramework::Behaviour::Co::kFinished; }, 600, "the hand-over");
        GameHarness::beforeFrame = nullptr;
        return ended;
    }
    template <class T> std::shared_ptr<T> Object(int id) {
        return std::dynamic_pointer_cast<T>(host->Go().GetObject(id));
    }

    HostMode* host = nullptr;
    std::shared_ptr<TitleGo::StartStand> flow;
    std::shared_ptr<TitleGo::SttChk> screen;
};

TEST_F(FinalCheck, PlatesShowEachPlayerByKindAndTheConfirmationHandsTheTotalsOverAndEmptiesEveryWindow) {
    TestSupport::BoardRecord board;
    board.Human(4, 3).Computer(1, GameWork::PlayerParam::ComType::Normal, 5).Human(1, 0).Human(2, 6);
    TestSupport::BoardRecord::Scope record(board);
    GameWork::World().gameLevel = 1;
    GameWork::PevInstance().m_PlayWeek = 12;
    const TestSupport::ScopedValue<int> mode(TitleGo::s_playMode, 0);
    flow->compositionIndex = 3;
    flow->players = 4;
    // A saved name that fills its field: read up to its end, cut before a split character.
    const std::string full = std::string(62, 'x') + "\xC3\xA9\xC3\xA9";
    Seat(0, 0, 4, 77, "Alice");
    Seat(1, 17, -1, -1);
    Seat(2, 1, 1, 71);
    Seat(3, 2, 2, 72, full);
    flow->total.ntid = 0x5151;

    ASSERT_TRUE(RunUntilWaiting());
    EXPECT_EQ(WindowTexts(5), (std::vector{Expected(2815, {CStringBase::Arg(4118, "")})}));
    EXPECT_EQ(WindowTexts(6), (std::vector{Expected(4131)}));
    struct Plate {
        const char* what;
        std::vector<std::u32string> texts;
        int character;
        std::optional<int> padGlyph; // the glyph code of object 250+i
        std::optional<int> mark;     // the sequence of object 254+i
    } const plates[] = {
        {"keyboard human", {Expected(4078, {CStringBase::Arg("Alice")})}, 3, 77, std::nullopt},
        {"computer", {Expected(4076, {CStringBase::Arg::FromNumber(2)})}, 5, std::nullopt, 9},
        {"human without a name on pad 1", {}, 0, 71, 6},
        {"full name on pad 2", {Expected(4078, {CStringBase::Arg(std::string(62, 'x') + "\xC3\xA9")})}, 6, 72, 7},
    };
    for (int i = 0; i < 4; ++i) {
        const Plate& p = plates[i];
        SCOPED_TRACE(p.what);
        EXPECT_EQ(WindowTexts(i + 1), p.texts);
        auto face = Object<QXFramework::S2DObject>(242 + i);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->GetSequence(), p.character);
        const int x = (i % 4) * 73 - 112;
        EXPECT_EQ(face->GetX(), x) << "the plate slid in";
        EXPECT_EQ(face->GetY(), 8);
        auto badge = Object<QXFramework::S2DObject>(246 + i);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->GetSequence(), i + 10);
        auto pad = Object<QXFramework::UIPadObject>(250 + i);
        EXPECT_EQ(pad ? std::optional<int>(int(pad->GetButton())) : std::nullopt, p.padGlyph);
        auto mark = Object<QXFramework::S2DObject>(254 + i);
        EXPECT_EQ(mark ? std::optional<int>(mark->GetSequence()) : std::nullopt, p.mark);
    }
    ASSERT_TRUE(flow->stepLabels[TitleGo::StartStand::kHeader]);
    EXPECT_EQ(Shown(*flow->stepLabels[TitleGo::StartStand::kHeader]),
              Expected(816, {CStringBase::Arg::FromNumber(12)}));

    ASSERT_TRUE(Confirm());
    EXPECT_EQ(GameWork::Ttl::GetInstance().Total().ntid, 0x5151u);
    for (int slot = 0; slot < QXFramework::Main::kWindowSlots; ++slot)
        EXPECT_EQ(QXFramework::Main::GetWindow(slot), nullptr) << "window " << slot;
    EXPECT_FALSE(QXFramework::Behaviour::DrawHook1.function);
}

// Without a week limit the week line is left as it was; two players leave the other plates unmade.
TEST_F(FinalCheck, WithoutAWeekLimitTheWeekLineIsLeftAlone) {
    TestSupport::BoardRecord board;
    board.Human(0).Computer();
    TestSupport::BoardRecord::Scope record(board);
    GameWork::PevInstance().m_PlayWeek = 0;
    const TestSupport::ScopedValue<int> mode(TitleGo::s_playMode, 0);
    flow->compositionIndex = 0;
    flow->players = 2;
    Seat(0, 0, 0, 70, "Bo");
    Seat(1, 16, -1, -1);
    flow->stepLabels[TitleGo::StartStand::kHeader] = Title::NewText(4117, 0, 0);
    const String::CStringBase* before = flow->stepLabels[TitleGo::StartStand::kHeader].get();

    ASSERT_TRUE(RunUntilWaiting());
    EXPECT_EQ(flow->stepLabels[TitleGo::StartStand::kHeader].get(), before);
    EXPECT_EQ(WindowTexts(2), (std::vector{Expected(4076, {CStringBase::Arg::FromNumber(1)})}));
    EXPECT_EQ(QXFramework::Main::GetWindow(3), nullptr);
    EXPECT_EQ(host->Go().GetObject(244), nullptr);
    ASSERT_TRUE(Confirm());
}

} // namespace SttChkTestLocal
