// The name entry through the real game loop: a board scene starts it, the keyboard's pad slot
// presses until the screen shows progress, the Enter key goes through the window procedure, and a
// scripted text-input dialog answers it.
#include "game/BoardModeFixture.h"
#include "game/BoardOnlineFixture.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/text/GameText.h"
#include "foundation/text/TextOverride.h"
#include "framework/script/Behaviour.h"
#include "game/mode/GameFlags.h"
#include "game/names/CoNameIn.h"
#include "kernel/app/Application.h"
#include "kernel/platform/VirtualKeys.h"
#include "kernel/platform/WindowMessages.h"
#include "support/ScopedValue.h"
#include "support/ScriptedTextInputDialog.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace NameEntryTestLocal {

using Game::CoNameIn;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr int kKeyboard = 4;
constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8, kDecide = 0x10, kCancel = 0x20,
                        kNextPage = 0x40, kTextLeft = 0x100, kToDone = 0x8000;

void PressKey(std::uint32_t virtualKey) {
    Kernel::WndProc(Kernel::WM_KEYDOWN, virtualKey, 0);
}

// The exit request as the test found it, given back at its end.
class ExitRequestScope {
public:
    ExitRequestScope() : m_saved(ExitRequest.load()) {}
    ~ExitRequestScope() { ExitRequest = m_saved; }
    ExitRequestScope(const ExitRequestScope&) = delete;
    ExitRequestScope& operator=(const ExitRequestScope&) = delete;

private:
    std::int32_t m_saved;
};

// The list of 100 joke names, every one the same name padded to eight characters.
std::string JokeList(const std::string& name) {
    std::string list;
    for (int k = 0; k < 100; ++k) list += name;
    return list;
}

class NameEntryTest : public BoardModeTest {
protected:
    void SetUp() override { UseRecord(BoardRecord().Human(kKeyboard).Computer()); }

    // Starts the entry from a board scene and runs until its grid takes input. `before` runs in
    // the scene's step before the entry is made.
    bool Start(const std::string& initial, std::function<void()> before = nullptr) {
        scene = BoardScene::Steps({[this, initial, before](BoardScene& s) {
            if (before) before();
            entry = s.NameIn(initial);
        }});
        if (!Enter(scene)) return false;
        // The grid cursor is shown in the step that installs the Enter callback.
        return TestSupport::FrameWatchdog().RunUntil(
            [this] { return scene->GetObject(CoNameIn::kCursorObject) != nullptr; }, 300, "the name entry's grid");
    }
    bool Ended() const { return scene->Finished(); }
    // Presses Enter (through the window procedure) until the dialog has been shown `count` times.
    bool PressEnterUntil(std::size_t count) {
        if (dialog.shown.size() >= count) return true;
        PressKey(Kernel::VK_RETURN);
        return false;
    }

    // On every other frame the keyboard presses what next() returns, until done() holds.
    bool Drive(const std::function<std::uint32_t()>& next, const std::function<bool()>& done,
               const std::string& what, int budget = 600) {
        int frame = 0;
        const bool reached = TestSupport::FrameWatchdog().RunUntil(
            [&] {
                if (done()) return true;
                Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
                w = Gamepad::Words{};
                if (++frame % 2 == 0) w.hold = w.trigger = w.repeat = next();
                return false;
            },
            budget, what);
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        GameHarness::Frame();
        return reached;
    }
    bool Press(std::uint32_t buttons, const std::function<bool()>& done, const std::string& what) {
        return Drive([buttons] { return buttons; }, done, what);
    }
    // Walks the grid cursor to a cell of the current page (rows first) and enters its character.
    bool Type(int row, int column, const std::string& expected) {
        return Drive(
            [row, column] {
                const Game::CharGridState& g = CoNameIn::Grid;
                if (!g.OnCharacterCell()) return kRight;
                if (row != g.row) return row < g.row ? kUp : kDown;
                if (column != g.column) return column < g.column ? kLeft : kRight;
                return kDecide;
            },
            [expected] { return CoNameIn::EditedName == expected; }, "typing up to " + expected);
    }
    bool MoveTo(int column, int row) {
        return Drive(
            [column, row] {
                const Game::CharGridState& g = CoNameIn::Grid;
                if (row != g.row) return row < g.row ? kUp : kDown;
                return column < g.column ? kLeft : kRight;
            },
            [column, row] { return CoNameIn::Grid.column == column && CoNameIn::Grid.row == row; }, "the cursor move");
    }
    // Presses for a while and tells whether the entry is still running.
    bool StillRunsAfter(std::uint32_t buttons, int frames) {
        for (int frame = 1; frame <= frames && !Ended(); ++frame) {
            Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
            w = Gamepad::Words{};
            if (frame % 2 == 0) w.hold = w.trigger = w.repeat = buttons;
            GameHarness::Frame();
        }
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        return !Ended();
    }

    TestSupport::ScopedValue<int> language{CurrentLanguage, 1};
    TestSupport::ScriptedTextInputDialog dialog;
    std::shared_ptr<BoardScene> scene;
    std::shared_ptr<CoNameIn> entry;
};

TEST_F(NameEntryTest, GridOverwritesAppendsAndDeletesAndCancelLeavesUnchanged) {
    ASSERT_TRUE(Start(""));
    ASSERT_TRUE(Type(0, 2, "Ａ"));
    ASSERT_TRUE(Type(0, 6, "ＡＣ"));
    ASSERT_TRUE(Press(kTextLeft, [] { return CoNameIn::Grid.textCursor == 1; }, "the text cursor left"));
    ASSERT_TRUE(Type(0, 4, "ＡＢ")); // over the character under the text cursor
    EXPECT_EQ(CoNameIn::Grid.textCursor, 2);
    // A set item switches the page: the same cell now holds a small letter.
    ASSERT_TRUE(MoveTo(0, 1));
    ASSERT_TRUE(Press(kDecide, [] { return CoNameIn::Grid.page == 1; }, "page 1"));
    ASSERT_TRUE(Type(0, 8, "ＡＢｄ"));
    // Back with the text cursor past the end first steps onto the last character.
    ASSERT_TRUE(MoveTo(0, 7));
    ASSERT_TRUE(Press(kDecide, [] { return CoNameIn::Grid.textCursor == 2; }, "Back onto the last character"));
    EXPECT_EQ(CoNameIn::EditedName, "ＡＢｄ");
    ASSERT_TRUE(Press(kDecide, [] { return CoNameIn::EditedName == "ＡＢ"; }, "Back deletes"));
    // Cancel deletes while the name differs, and leaves once it is back as it began.
    ASSERT_TRUE(Press(kCancel, [this] { return Ended(); }, "cancel to the end"));
    EXPECT_EQ(CoNameIn::EditedName, "");
    EXPECT_EQ(CoNameIn::Result, 0);
    EXPECT_EQ(CoNameIn::ResultName, "");
    EXPECT_FALSE(QXFramework::Behaviour::IsWindowOpen(2));
}

TEST_F(NameEntryTest, TheEighthCharacterGoesToDoneAndANinthReplacesIt) {
    ASSERT_TRUE(Start("Ｚ"));
    ASSERT_TRUE(Drive([] { return kDecide; }, [] { return CoNameIn::Grid.OnDone(); }, "eight characters"));
    EXPECT_EQ(CoNameIn::EditedName, "ＡＡＡＡＡＡＡＡ");
    EXPECT_EQ(CoNameIn::Grid.textCursor, 7);
    // From Done, Right enters the grid on row 8, whose cells are empty: a space replaces the eighth.
    ASSERT_TRUE(MoveTo(2, 8));
    ASSERT_TRUE(Press(kDecide, [] { return CoNameIn::EditedName == "ＡＡＡＡＡＡＡ　"; }, "the ninth"));
    EXPECT_TRUE(CoNameIn::Grid.OnDone());
    // Done cuts the trailing space.
    ASSERT_TRUE(Press(kToDone, [this] { return Ended(); }, "Done"));
    EXPECT_EQ(CoNameIn::Result, 1);
    EXPECT_EQ(CoNameIn::ResultName, "ＡＡＡＡＡＡＡ");
}

TEST_F(NameEntryTest, DoneRefusesOnlySpacesAndGivesZeroForTheInitialName) {
    ASSERT_TRUE(Start("Ｂ"));
    ASSERT_TRUE(MoveTo(2, 8));
    ASSERT_TRUE(Press(kDecide, [] { return CoNameIn::EditedName == "　"; }, "a space over the name"));
    EXPECT_TRUE(StillRunsAfter(kToDone, 20));
    EXPECT_EQ(CoNameIn::EditedName, "　");
    ASSERT_TRUE(Press(kTextLeft, [] { return CoNameIn::Grid.textCursor == 0; }, "back to the start"));
    ASSERT_TRUE(Type(0, 4, "Ｂ"));
    ASSERT_TRUE(Press(kToDone, [this] { return Ended(); }, "Done"));
    EXPECT_EQ(CoNameIn::Result, 0);
    EXPECT_EQ(CoNameIn::ResultName, "Ｂ");
}

struct DialogCase {
    const char* what;
    int language;
    std::u16string typed;
    std::string expected;
};

class NameEntryDialog : public NameEntryTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(NameEntryDialog, EnterOpensTheDialogAndItsTextIsFiltered) {
    const DialogCase& c = GetParam();
    const TestSupport::ScopedValue<int> lang(CurrentLanguage, c.language);
    dialog.Cancel();
    dialog.Ok(c.typed);
    ASSERT_TRUE(Start("Ｂｏｂ"));
    ASSERT_TRUE(Press(0, [this] { return PressEnterUntil(1); }, "the first dialog"));
    // Cancel changes nothing.
    ASSERT_TRUE(Press(0, [] { return !CoNameIn::EnterPressed; }, "the cancelled dialog to settle"));
    EXPECT_EQ(CoNameIn::EditedName, "Ｂｏｂ");
    EXPECT_EQ(dialog.shown[0].text, u"Ｂｏｂ");
    EXPECT_EQ(dialog.shown[0].caption, "NameInput");
    EXPECT_EQ(dialog.shown[0].cancel, c.language == 0 ? "キャンセル" : "Cancel");
    ASSERT_TRUE(Press(0, [this] { return PressEnterUntil(2); }, "the second dialog"));
    ASSERT_TRUE(Press(0, [] { return !CoNameIn::EnterPressed; }, "the second dialog to settle"));
    EXPECT_EQ(CoNameIn::EditedName, c.expected);
    const int count = static_cast<int>(c.typed.size() < 8 ? c.typed.size() : 8);
    EXPECT_EQ(CoNameIn::Grid.textCursor, count == 8 ? 7 : count);
    EXPECT_EQ(CoNameIn::Grid.OnDone(), count == 8);
    ASSERT_TRUE(Press(kToDone, [this] { return Ended(); }, "Done"));
    EXPECT_EQ(CoNameIn::Result, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameEntryDialog,
    ::testing::Values(
        DialogCase{"English: per-cent and space become full-width, outsiders a star, eight kept", 1,
                   u"a% B\u00e9;\u6f22\U0001F600xyz", "a％　B＊;＊＊"},
        DialogCase{"Japanese: kana kept, the semicolon and small letters are outside", 0, u"あ;bカ", "あ＊＊カ"},
        DialogCase{"English: a short name", 1, u"Zoe", "Zoe"}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return "Case" + std::to_string(info.index); });

// Enter is the keyboard's decide key too: on the menu column it decides (a name typed in the
// dialog is finished with Enter on Done) and opens no dialog; on the grid it opens the dialog.
TEST_F(NameEntryTest, EnterOnDoneEndsTheEntryInsteadOfOpeningTheDialogAgain) {
    dialog.Ok(u"Everyone");
    ASSERT_TRUE(Start("Ｂｏｂ"));
    ASSERT_TRUE(Press(0, [this] { return PressEnterUntil(1); }, "the dialog"));
    ASSERT_TRUE(Press(0, [] { return !CoNameIn::EnterPressed; }, "the dialog to settle"));
    ASSERT_TRUE(CoNameIn::Grid.OnDone());
    // The key goes through the window procedure and, as the keyboard's decide key, into the pad.
    ASSERT_TRUE(Press(kDecide, [this] {
        if (!Ended()) PressKey(Kernel::VK_RETURN);
        return Ended();
    }, "Enter on Done"));
    EXPECT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(CoNameIn::Result, 1);
    EXPECT_EQ(CoNameIn::ResultName, "Everyone");
}

TEST_F(NameEntryTest, EscapeAndF1ReachTheGameOnlyAfterTheEntry) {
    const ExitRequestScope exitRequest;
    ASSERT_TRUE(Start("Ｂｏｂ"));
    PressKey(Kernel::VK_ESCAPE);
    PressKey(Kernel::VK_F1);
    EXPECT_EQ(ExitRequest.load(), 0);
    ASSERT_TRUE(Press(kCancel, [this] { return Ended(); }, "cancel"));
    PressKey(Kernel::VK_ESCAPE);
    EXPECT_EQ(ExitRequest.load(), 1);
}

TEST_F(NameEntryTest, OnlineEnterOpensNoDialogAndEscapeStillReachesTheGame) {
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    UseRecord(online.Record());
    online.Pump();
    const ExitRequestScope exitRequest;
    ASSERT_TRUE(Start("Ｂｏｂ"));
    PressKey(Kernel::VK_RETURN);
    EXPECT_TRUE(StillRunsAfter(0, 10));
    EXPECT_TRUE(dialog.shown.empty());
    PressKey(Kernel::VK_ESCAPE);
    EXPECT_EQ(ExitRequest.load(), 1);
}

struct AutoCase {
    const char* what;
    std::string jokeName;
    std::string initial;
    int result;
    std::string name;
};

class NameEntryAuto : public NameEntryTest, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(NameEntryAuto, AComputerTypesStepByStepAndEndsAtDone) {
    const AutoCase& c = GetParam();
    const TextOverride jokes(3880, JokeList(c.jokeName));
    TestSupport::ScopedValue<std::int32_t> automatic(Game::AutoInputFlag, 0);
    ASSERT_TRUE(Start(c.initial, [] { Game::AutoInputFlag = 1; }));
    // The computer's buttons, one entry per step that pressed something.
    std::vector<std::uint32_t> buttons;
    bool enterPressed = false;
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [&] {
            if (!enterPressed) {
                PressKey(Kernel::VK_RETURN);
                enterPressed = true;
            }
            if (CoNameIn::AutoButtons && (buttons.empty() || buttons.back() != CoNameIn::AutoButtons ||
                                          (CoNameIn::AutoButtons & (kDecide | kNextPage))))
                buttons.push_back(CoNameIn::AutoButtons);
            return Ended();
        },
        3000, "the computer's name"));
    EXPECT_TRUE(dialog.shown.empty()) << "Enter opens no dialog under automatic input";
    EXPECT_EQ(CoNameIn::Result, c.result);
    EXPECT_EQ(CoNameIn::ResultName, c.name);
    ASSERT_FALSE(buttons.empty());
    EXPECT_EQ(buttons.back(), kToDone);
    // Between two entered characters the cursor walks vertically first, then horizontally.
    bool horizontal = false;
    for (std::uint32_t b : buttons) {
        if (b & (kDecide | kNextPage)) horizontal = false;
        if (b & (kLeft | kRight)) horizontal = true;
        if (b & (kUp | kDown)) {
            EXPECT_FALSE(horizontal) << c.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameEntryAuto,
    ::testing::Values(
        AutoCase{"both pages and an inner space", "ＢａＤ　１ｚ　　", "Ｂｏｂ", 1, "ＢａＤ　１ｚ"},
        AutoCase{"a character on no page ends the typing at Done", "ＡＢ漢ＣＤＥＦＧ", "", 1, "ＡＢ"},
        AutoCase{"every pick is the current name: the draws end and the name stays", "Ｂｏｂ　　　　　", "Ｂｏｂ", 0,
                 "Ｂｏｂ"}),
    [](const ::testing::TestParamInfo<AutoCase>& info) { return "Case" + std::to_string(info.index); });

} // namespace NameEntryTestLocal
