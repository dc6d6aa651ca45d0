/*
 * Runs the window calls of a script behaviour against a real Main with a fake draw layer. A call
 * acts on a numbered window slot held statically by Main, and where the script has to wait it
 * pushes a coroutine on the behaviour's stack and returns true. The tests then run passes until
 * the stack is back to its base coroutine and inspect the window in the slot. Slots, game records,
 * the gamepad and the language are shared between tests, so whatever a test changes there has to
 * be put back.
 */
#include "FrameworkFakes.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/text/MessageInput.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/MoneyWindow.h"
#include "framework/window/SelectWindow.h"
#include "framework/window/VariousWindow.h"

#include <gtest/gtest.h>

using namespace FwTest;
using QXFramework::Behaviour;
using QXFramework::Main;
using QXFramework::VariousWindow;
using Window::CWindowMessage;

namespace WindowServicesTestLocal {

struct WindowServices : ::testing::Test {
    Log drawLog;
    // The layer refers to the log and the scope to the layer, so these three members must keep
    // their order.
    FakeDrawLayer layer{drawLog};
    DrawLayerScope scope{layer};
    std::unique_ptr<Main> main;
    std::shared_ptr<ScriptBehaviour> b;
    void SetUp() override {
        main = std::make_unique<Main>();
        b = MakeIdleBehaviour();
        // Started before it is added to Main, so its base coroutine is already on the stack and a
        // size of 1 means that nothing is being waited for.
        b->Start();
        main->AddBehaviour(b);
    }
    void TearDown() override {
        main.reset();
        // The slots are static and survive the Main object; without this the next test would find
        // its slots occupied.
        Main::ClearWindows();
    }
    void Pass() {
        main->Exec();
        main->Draw();
    }
    // Passes until the behaviour's pushed coroutines have finished; the number of passes.
    int Wait() {
        int passes = 0;
        // The limit turns a wait that never ends into a wrong pass count or a failed check instead
        // of a hang.
        while (b->GetCoroutines().Size() > 1 && passes < 200) {
            Pass();
            ++passes;
        }
        return passes;
    }
};

TEST_F(WindowServices, CreateMakesTheKindOfTheSlotAndUpdatesInPlace) {
    b->WindowCreate(0, 10, 20, 300, 100, 4);
    b->WindowCreate(3, 10, 20, 300, 100, 4);
    auto message = Window::ToMessageWindow(Main::GetWindow(0));
    ASSERT_NE(message, nullptr);
    EXPECT_NE(Behaviour::GetVariousWindow(3), nullptr);
    EXPECT_TRUE(Behaviour::IsWindowClosed(3));
    // A second create on an occupied slot changes the existing window: the pointer fetched before
    // this call sees the new style and width.
    b->WindowCreate(0, 1, 2, 30, 40, 5);
    EXPECT_EQ(message->GetStyle(), 5);
    EXPECT_EQ(message->GetWidth(), 30.0f);
    b->WindowCreate(3, 1, 2, 30, 40, 6);
    EXPECT_EQ(Behaviour::GetVariousWindow(3)->GetStyle(), 6);
    EXPECT_EQ(Behaviour::GetVariousWindow(3)->GetWidth(), 300.0f) << "a panel keeps its size";
    b->WindowCreateSelect(3, 0, 0, 10, 10, false);
    EXPECT_EQ(Behaviour::GetSelectWindow(3), nullptr) << "an occupied slot is left alone";
    EXPECT_FALSE(b->WindowDisable(7, 0)) << "an empty slot is closed already";
}

TEST_F(WindowServices, EnableAndDisableWaitOrNot) {
    b->WindowCreate(3, 184, 480, 300, 100, 0);
    // With 0x8000 the opening starts but the script does not wait for it, hence false although the
    // window is not open yet.
    EXPECT_FALSE(b->WindowEnable(3, 2 | 0x8000));
    EXPECT_FALSE(Behaviour::IsWindowOpen(3)) << "opening, not open yet";
    for (int i = 0; i < 10; ++i)
        Pass();
    EXPECT_TRUE(Behaviour::IsWindowOpen(3));
    // The window is already open, so even without 0x8000 there is nothing to wait for and no
    // coroutine is pushed.
    EXPECT_FALSE(b->WindowEnable(3, 2));
    EXPECT_EQ(b->GetCoroutines().Size(), 1u);
    EXPECT_TRUE(b->WindowDisable(3, 0x4000 | 2));
    Wait();
    EXPECT_EQ(Main::GetWindow(3), nullptr) << "released once closed";
}

TEST_F(WindowServices, TimedMoveAndPosition) {
    b->WindowCreateSelect(5, 480, 240, 300, 100, false);
    b->WindowEnable(5, 0);
    Wait();
    // The reported position is in other units than the one passed in: (480 - 480) / 3 = 0 and 240
    // / 3 = 80. The 1032 set below reads back as (1032 - 480) / 3 = 184.
    EXPECT_EQ(Behaviour::WindowGetPosition(5), (std::array<int, 2>{0, 80}));
    b->WindowSetPos(5, 1032, 240);
    EXPECT_EQ(Behaviour::WindowGetPosition(5)[0], 184);
    ASSERT_TRUE(b->WindowSetPosition(5, 30, 12, 6, 6));
    const int passes = Wait();
    EXPECT_EQ(passes, 5 + 2 + 1) << "five moving frames, two more, then the script goes on";
    EXPECT_EQ(Behaviour::GetSelectWindow(5)->GetMove()->Position(), (std::array<int, 2>{1272, 336}));
    // Asking again for the place already reached, this time with 0x8000 in the slot number and
    // zeros at the end, leaves the window where it is after a pass.
    b->WindowSetPosition(5 | 0x8000, 30, 12, 0, 0);
    Pass();
    EXPECT_EQ(Behaviour::GetSelectWindow(5)->GetMove()->Position(), (std::array<int, 2>{1272, 336}));
}

TEST_F(WindowServices, ThemesAndTints) {
    b->WindowCreate(2, 0, 0, 100, 100, 17);
    // Style 17 is not replaced by a theme; the style has to be set to something else before theme
    // 3 can turn it into 6.
    b->WindowSetTheme(2, 8);
    EXPECT_EQ(Behaviour::GetVariousWindow(2)->GetStyle(), 17);
    b->WindowSetStyle(2, 0);
    b->WindowSetTheme(2, 3);
    EXPECT_EQ(Behaviour::GetVariousWindow(2)->GetStyle(), 6);
    b->WindowSetTheme(2, 42);
    EXPECT_EQ(Behaviour::GetVariousWindow(2)->GetStyle(), 0) << "a theme outside the table takes the default";
    // 180 is 0xB4, which goes into all three colour bytes under a full alpha byte.
    EXPECT_FALSE(b->WindowSetFade2(2 | 0x8000, 180, 0));
    EXPECT_EQ(Behaviour::GetVariousWindow(2)->tintColor, 0xFFB4B4B4u);
    // The first component ends up in the lowest byte, so 1, 2, 3 reads as 0x030201 below the
    // alpha.
    b->WindowSetColor(2, 1, 2, 3);
    EXPECT_EQ(Behaviour::GetVariousWindow(2)->tintColor, 0xFF030201u);
}

TEST_F(WindowServices, MarksForFighters) {
    GameWork::Param status;
    status.status[14] = 1;
    // With this status set, mark 3 is swapped for 163, while mark 12 has no replacement and comes
    // back unchanged.
    EXPECT_EQ(Behaviour::MarkNoForFighter(status, 3), 163);
    EXPECT_EQ(Behaviour::MarkNoForFighter(status, 12), 12);
    // The record at index 2 exists only with at least three players. It is shared game data, so
    // its palette index is restored after the check.
    if (GameWork::GetPlayerCount() > 2) {
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(2);
        const int saved = p.paletteIndex;
        p.paletteIndex = 2;
        EXPECT_EQ(Behaviour::MarkNoForFighter(p.p, 3), 187);
        p.paletteIndex = saved;
    }
    b->WindowCreateSelect(6, 0, 0, 100, 100, false);
    // The two marks differ only in their third argument, 2 and 26, and that is enough to put them
    // in separate rows.
    b->WindowAddMark(6, 1, 2, 9, nullptr);
    b->WindowAddMark(6, 1, 26, 9, nullptr);
    EXPECT_EQ(Behaviour::GetSelectWindow(6)->GetRows().size(), 2u);
}

TEST_F(WindowServices, NumbersArePaddedAtTheFront) {
    b->WindowCreate(3, 0, 0, 100, 100, 0);
    b->WindowAddNumber(3, 0, 0, -45, 5);
    // -45 needs three characters, but the result is still held to the requested width of 2.
    b->WindowAddNumber(3, 0, 0, -45, 2);
    const auto& glyphs = Behaviour::GetVariousWindow(3)->GetGlyphTexts();
    ASSERT_EQ(glyphs.size(), 2u);
    const auto& five = glyphs[0].text->GetDisplay();
    ASSERT_EQ(five.size(), 5u);
    // Two full-width spaces fill the width of 5 in front of the three characters, so the
    // full-width minus stands at index 2.
    EXPECT_EQ(five[0].code, 0xE38080u);
    EXPECT_EQ(five[2].code, 0xEFBC8Du);
    EXPECT_EQ(glyphs[1].text->GetDisplay().size(), 2u);
}

TEST_F(WindowServices, FocusStack) {
    b->WindowCreate(3, 0, 0, 100, 100, 0);
    b->WindowMoneyCreate(4, "%d", 0, 0, 100, 100);
    b->SetFocus(3);
    EXPECT_TRUE(Behaviour::GetVariousWindow(3)->focused);
    // Remembers slot 3, so that PopFocus can give the focus back after slot 4 has had it.
    b->PushFocus();
    b->SetFocus(4);
    EXPECT_FALSE(Behaviour::GetVariousWindow(3)->focused);
    auto money = std::dynamic_pointer_cast<QXFramework::MoneyWindow>(Main::GetWindow(4));
    EXPECT_FALSE(money->focused) << "a money window takes focus only through MoneyFocusOn";
    b->MoneyFocusOn();
    EXPECT_TRUE(money->focused);
    b->PopFocus();
    EXPECT_EQ(b->GetFocus(), 3);
    EXPECT_TRUE(Behaviour::GetVariousWindow(3)->focused);
}

TEST_F(WindowServices, MoneyWindowOpensAndIsReleasedOnClosing) {
    // The money window lands in slot 4 although 0 is passed here, and the 9s given to the enable
    // call below do not matter either.
    b->WindowMoneyCreate(0, "%d", 0, 0, 100, 100);
    EXPECT_TRUE(b->WindowMoneyEnable(9, 9));
    Wait();
    EXPECT_TRUE(Behaviour::IsMoneyWindowOpen(4));
    // Unlike WindowEnable, this pushes its wait even when the window is open; the coroutine then
    // finds nothing to do and ends within one pass.
    EXPECT_TRUE(b->WindowMoneyEnable(0, 0)) << "open already: the pair always waits";
    EXPECT_EQ(b->GetCoroutines().Size(), 2u);
    EXPECT_LE(Wait(), 1) << "and the wait ends in its first step";
    EXPECT_TRUE(b->WindowMoneyDisable(0, 0));
    Wait();
    EXPECT_EQ(Main::GetWindow(4), nullptr);
    // This window is never opened, which shows that the release does not depend on a closing
    // movement having run.
    b->WindowMoneyCreate(0, "%d", 0, 0, 100, 100);
    EXPECT_TRUE(b->WindowMoneyDisable(0, 0)) << "closed already: it waits and releases the slot";
    Wait();
    EXPECT_EQ(Main::GetWindow(4), nullptr);
}

TEST_F(WindowServices, TextIntoPanelsAndMenusDoesNotWait) {
    b->WindowCreate(3, 0, 0, 300, 100, 0);
    // Panels and menus take their text whole, without typing it out, so no coroutine is needed and
    // the script can go on.
    EXPECT_FALSE(b->WindowTextOut(3, "ab", {}, 0, 14, 0, 0, 0));
    ASSERT_EQ(Behaviour::GetVariousWindow(3)->GetTexts().size(), 1u);
    EXPECT_EQ(Behaviour::GetVariousWindow(3)->GetTexts()[0].text->GetDrawMode(), 2)
        << "colour 14 draws in mode 2";
    EXPECT_EQ(Behaviour::GetVariousWindow(3)->GetTexts()[0].text->GetTint(), 0x164558u);
    b->WindowCreateSelect(5, 0, 0, 300, 100, false);
    EXPECT_FALSE(b->WindowTextOut(5, "x", {}, 0, 5, 0, 0, 0));
    // A menu keeps its items as one text, in which the colour argument 5 has become the control
    // code %5c in front of the item.
    EXPECT_EQ(Behaviour::GetSelectWindow(5)->GetItemsText(), "%5cx");
    EXPECT_FALSE(b->WindowTextOut(9, "x", {}, 0, 0, 0, 0, 0));
}

// A panel's text item by text id is the game text of the id with the same arguments and layout.
TEST_F(WindowServices, PanelTextItemsByTextId) {
    // The language is a global that selects the table GetText reads, so it is saved here and
    // restored at the end.
    const int language = CurrentLanguage;
    CurrentLanguage = 1;
    VariousWindow panel({0, 0}, {300, 100}, 0);
    const std::vector<String::CStringBase::Arg> args = {String::CStringBase::Arg("Cap"),
                                                        String::CStringBase::Arg::FromNumber(120)};
    panel.AddItemStringId(16, {8, 4}, args, {3, 1}, 0, 0);
    panel.AddItemString(GetText(16), {8, 4}, args, {3, 1}, 0, 0);
    ASSERT_EQ(panel.GetTexts().size(), 2u);
    const auto& byId = panel.GetTexts()[0];
    const auto& byText = panel.GetTexts()[1];
    // Without this check two empty token lists would compare as equal and the test would prove
    // nothing.
    ASSERT_FALSE(byId.text->GetTokens().empty());
    EXPECT_EQ(byId.text->GetTokens(), byText.text->GetTokens());
    EXPECT_EQ(byId.alignment, byText.alignment);
    EXPECT_EQ(byId.x, byText.x);
    EXPECT_EQ(byId.y, byText.y);
    // Makes sure that text 16 really takes arguments; otherwise the comparison would not show
    // whether the id version passes them on.
    EXPECT_NE(std::string(GetText(16)).find("%s"), std::string::npos) << "a text with arguments";
    CurrentLanguage = language;
}

// The panel cursor: the board's key waits read its result codes.
TEST_F(WindowServices, PanelCursorResults) {
    // The gamepad is a single shared object, so its input mode is saved here, and the mode and
    // button words are reset at the end.
    Gamepad& pad = GamepadInstance();
    const int savedMode = pad.GetInputMode();
    pad.SetInputMode(2);
    b->WindowCreate(3, 0, 0, 300, 100, 0);
    auto v = Behaviour::GetVariousWindow(3);
    b->WindowAddString(3, "row", {}, {0, 0}, {0, 0});
    v->barWidth = 240;
    // Set directly: the cursor moves over three rows, 0 to 2, although only one string was added.
    v->rowCount = 3;
    v->focused = true;
    b->WindowEnable(3, 0);
    Wait();
    const auto press = [&](std::uint32_t buttons) {
        // Trigger and repeat are both set for a single pass and then cleared, so one call acts as
        // one short press.
        pad.Slot(4).trigger = pad.Slot(4).repeat = buttons;
        Pass();
        pad.Slot(4) = Gamepad::Words{};
    };
    press(0x1);
    EXPECT_EQ(v->cursorRow, 2) << "up from the first row wraps";
    EXPECT_EQ(v->result, 0);
    // The list is static and applies to all panels, so it has to be emptied again before the same
    // row can be accepted.
    VariousWindow::RefusedRowList = {2};
    press(0x10);
    EXPECT_EQ(v->result, 0) << "a refused row";
    VariousWindow::RefusedRowList.clear();
    press(0x10);
    EXPECT_EQ(v->result, 1);
    // Cleared by hand so that the 2 expected next can only come from the cancel press.
    v->result = 0;
    v->repeatMode = true;
    press(0x20);
    EXPECT_EQ(v->result, 2);
    EXPECT_TRUE(v->cancelAnew);
    pad.ClearWords(true);
    pad.SetInputMode(savedMode);
}

TEST_F(WindowServices, PanelObjects) {
    VariousWindow v({0, 0}, {100, 100}, 0);
    auto mark = v.AddObjectItem({0, 0}, {48, 48}, 800, 320, 0);
    EXPECT_EQ(mark->kind, 0);
    // The glyph is worked out from the last coordinate pair: 800, 320 gives 72, and in row 344 an
    // x of 722 gives 11 while 700 gives 0.
    EXPECT_EQ(mark->glyph, 72);
    EXPECT_EQ(mark->scaleX, 1.0f);
    EXPECT_EQ(v.AddObjectItem({0, 0}, {48, 48}, 722, 344, 0)->glyph, 11);
    EXPECT_EQ(v.AddObjectItem({0, 0}, {48, 48}, 700, 344, 0)->glyph, 0);
}

TEST_F(WindowServices, ObjectHandlesFindTheirItem) {
    b->WindowCreate(3, 0, 0, 300, 100, 0);
    auto half = b->WindowAddObjectItem(3, 4, 5, 24, 24, 72);
    auto piece = b->WindowAddObjectItemEx(3, 0, 0, 48, 48, 0, 0, 30, 9);
    auto v = Behaviour::GetVariousWindow(3);
    ASSERT_EQ(v->GetObjects().size(), 2u);
    // An item of size 48 is drawn at scale 1, so 24 / 48 gives 0.5.
    EXPECT_EQ(v->GetObjects()[0]->scaleX, 0.5f);
    EXPECT_EQ(v->GetObjects()[1]->blinkPeriod, 60);
    Behaviour::WinObj::SetPosition(half, 40, 50);
    EXPECT_EQ(v->GetObjects()[0]->x, 40.0f);
    Behaviour::WinObj::SetPaletteRow(piece, 3);
    EXPECT_EQ(v->GetObjects()[1]->paletteRow, 3);
    // The handles stay in the script after the panel has dropped its items, so a later call
    // through one must cope with a missing item.
    b->WindowClear(3);
    Behaviour::WinObj::SetPosition(half, 1, 1); // the item has gone: nothing happens
    EXPECT_EQ(b->WindowAddObjectItem(9, 0, 0, 48, 48, 1), nullptr);
}

// An online game: the decision sync of a typed text waits for the other machine first.
TEST_F(WindowServices, TypingWaitsForTheSyncStartAndKeepsTheGameFlag) {
    // Counts the nesting instead of keeping a bool, so an unmatched push or pop shows up as a
    // depth other than 0 at the end.
    struct Host : QXFramework::ScriptHost {
        int depth = 0;
        void PushFlag20() override { ++depth; }
        void PopFlag20() override { --depth; }
    } host;
    QXFramework::ScriptHostScope hostScope{host};
    // The other machine answers after five frames.
    struct RemoteSync : String::IMessageInput {
        int remoteFrames = 5;
        bool SyncButtonStart(const Behaviour::Ptr& owner) override {
            // The step repeats while it returns true: the counter goes 4, 3, 2, 1 and the fifth
            // step reaches 0 and ends the wait. It lies on the owner's stack, so the typing cannot
            // go on before it is finished.
            owner->GetCoroutines().Start(std::make_shared<StepCoroutine>(
                [this](StepCoroutine&, const Behaviour::Ptr&) { return --remoteFrames > 0; }));
            return true;
        }
    } remote;
    Utility::Service<String::IMessageInput>::Scope sync(remote);
    b->MessageWindowOpen({CWindowMessage::kDefault, CWindowMessage::kDefault},
                         {CWindowMessage::kDefault, CWindowMessage::kDefault});
    Wait();
    auto message = Window::ToMessageWindow(Main::GetWindow(0));
    ASSERT_EQ(message->GetState(), CWindowMessage::Shown);
    // Three characters of the language the test runs in (Japanese).
    ASSERT_TRUE(b->WindowTextOut(0, "あいう", {}, 1, 0, 0, 0, 0));
    // Checked before any pass has run: the flag is raised when the coroutine is created, not in
    // its first step.
    EXPECT_EQ(host.depth, 1) << "the game flag is set while the text coroutine exists";
    // Three passes are fewer than the five steps of the fake sync, so the text object must exist
    // but still be empty.
    for (int i = 0; i < 3; ++i) {
        Pass();
        ASSERT_NE(message->GetTextObject(), nullptr);
        EXPECT_TRUE(message->GetTextObject()->GetDisplay().empty()) << "no characters before the sync starts";
    }
    Wait();
    // The three characters take several bytes each in UTF-8, but the display list holds one entry
    // per character.
    EXPECT_EQ(message->GetTextObject()->GetDisplay().size(), 3u);
    EXPECT_EQ(host.depth, 0) << "restored when the coroutine has gone";
}

} // namespace WindowServicesTestLocal
