/*
 * Drives the choice lists and the windows built on them with simulated button presses, and checks
 * cursor, first visible row, result and text after each frame. A press is written into one pad
 * slot, a single update runs, and the slot is cleared, so one Step equals one frame of input. Most
 * lists are given more rows than fit, which brings out scrolling, paging and wrapping; others are
 * shorter than their room and must stay at the top. The windows report through pointers and public
 * fields that the tests set before updating.
 */
#include "foundation/input/Gamepad.h"
#include "framework/window/CChoiceBox.h"
#include "framework/window/CWindowYesNo.h"
#include "framework/window/LicensesWindow.h"
#include "framework/window/MoneyWindow.h"
#include "framework/window/SelectWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ChoiceWidgetsTestLocal {

// Presses reach the widgets through the pad layer: all pads are read together and the test writes
// the keyboard slot.
struct Pad : ::testing::Test {
    Gamepad& pad = GamepadInstance();
    int savedMode = 0;
    void SetUp() override {
        savedMode = pad.GetInputMode();
        // The pad object is shared by the whole process, so its mode is saved and restored, and
        // words left from earlier input are cleared on both sides of a test.
        pad.SetInputMode(2);
        pad.ClearWords(true);
    }
    void TearDown() override {
        pad.ClearWords(true);
        pad.SetInputMode(savedMode);
    }
    // One frame with these buttons newly pressed (and repeating).
    void Press(std::uint32_t buttons) {
        // The three words get the same value, so a widget reacts whether it reads new presses,
        // repeats or held buttons.
        pad.Slot(4).trigger = pad.Slot(4).repeat = pad.Slot(4).hold = buttons;
    }
    void Release() { pad.Slot(4) = Gamepad::Words{}; }
    template <class F> void Step(std::uint32_t buttons, F&& update) {
        Press(buttons);
        update();
        Release();
    }
};

constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8, kDecide = 0x10, kCancel = 0x20;

std::vector<std::string> Rows(int n) {
    std::vector<std::string> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back("r" + std::to_string(i));
    return rows;
}

using ChoiceInput = Pad;

TEST_F(ChoiceInput, ScrollsWrapsAndPages) {
    auto text = std::make_shared<String::CStringBase>(Rows(10), 0, 0, nullptr, nullptr);
    Choice::CChoiceBase c(text, 3, false, 4);
    // Ten rows with room for four and the cursor on row 3. Down moves to 4 and scrolls by one.
    // Right pages by four, to 8 with top 5, then stops at the last row, 9, with top 10 - 4 = 6.
    c.SetTop(0);
    const auto at = [&] { return std::make_pair(c.GetCursor(), c.GetTop()); };
    Step(kDown, [&] { EXPECT_TRUE(c.Update()); });
    EXPECT_EQ(at(), std::make_pair(4, 1));
    Step(kRight, [&] { c.Update(); });
    EXPECT_EQ(at(), std::make_pair(8, 5));
    Step(kRight, [&] { c.Update(); });
    EXPECT_EQ(at(), std::make_pair(9, 6));
    Step(kDown, [&] { c.Update(); });
    EXPECT_EQ(at(), std::make_pair(0, 0)) << "wraps to the top";
    Step(kUp, [&] { c.Update(); });
    EXPECT_EQ(at(), std::make_pair(9, 6)) << "wraps to the last page";
    Step(kCancel, [&] { EXPECT_TRUE(c.Update()) << "cancel not allowed"; });
    // An inactive list ignores the decide button and keeps running; the same press ends it once it
    // is active again.
    c.active = false;
    Step(kDecide, [&] { EXPECT_TRUE(c.Update()); });
    c.active = true;
    Step(kDecide, [&] { EXPECT_FALSE(c.Update()); });
    EXPECT_EQ(c.GetCursor(), 9);

    Choice::CChoiceBase small(Rows(3), 7, false);
    EXPECT_EQ(small.GetCursor(), 2) << "a default beyond the list takes the last row";
}

TEST_F(ChoiceInput, YesNo) {
    Window::CWindowYesNo q(1, true);
    EXPECT_EQ(q.GetChoice().GetCursor(), 1) << "starts on No";
    Step(kLeft, [&] { q.Update(); });
    EXPECT_EQ(q.GetChoice().GetCursor(), 0);
    Step(kUp, [&] { q.Update(); });
    EXPECT_EQ(q.GetChoice().GetCursor(), 1) << "up from Yes wraps to No";
    // Brings the cursor back to Yes first, so that the cancel below shows that the answer does not
    // simply follow the cursor.
    Step(kUp, [&] { q.Update(); });
    Step(kCancel, [&] { EXPECT_FALSE(q.Update()); });
    EXPECT_FALSE(q.IsYes()) << "cancel on Yes is no";
    Window::CWindowYesNo yes(0, true);
    Step(kDecide, [&] { EXPECT_FALSE(yes.Update()); });
    EXPECT_TRUE(yes.IsYes());
}

TEST_F(ChoiceInput, BarPulsesGreenOnly) {
    Choice::CChoiceBox box(Rows(2), 0, false);
    EXPECT_EQ(box.BarColor(), 0xFF806000u);
    // One update raises the green byte from 0x60 to 0x62. After sixty more, the mask leaves green
    // out, so the check holds wherever the pulse stands and proves that alpha, red and blue have
    // not moved.
    box.Update();
    EXPECT_EQ(box.BarColor(), 0xFF806200u);
    for (int i = 0; i < 60; ++i)
        box.Update();
    EXPECT_EQ(box.BarColor() & 0xFFFF00FFu, 0xFF800000u);
}

// A list with fewer rows than it has room for shows them all from the top, whatever the default
// row, and wrapping up to the last row keeps them there.
TEST_F(ChoiceInput, AListShorterThanItsRoomStartsAtTheTop) {
    for (int defaultRow : {0, 1, 2}) {
        auto text = std::make_shared<String::CStringBase>(Rows(3), 0, 0, nullptr, nullptr);
        Choice::CChoiceBase c(text, defaultRow, false, 5);
        EXPECT_EQ(c.GetTop(), 0) << defaultRow;
        c.SetTop(0);
        // From row 0, up wraps to the last row; from the other rows, left pages back. Both change
        // the top row in a long list, but three rows in a room of five leave nothing to scroll.
        Step(defaultRow == 0 ? kUp : kLeft, [&] { c.Update(); });
        EXPECT_EQ(c.GetTop(), 0) << defaultRow;
    }
}

using SelectWindowInput = Pad;

TEST_F(SelectWindowInput, ItemsTextTracksColours) {
    QXFramework::SelectWindow w({0, 0}, {300, 300}, false);
    // A colour code is written where the colour differs from the item before, starting from 0. C
    // therefore gets %5c, D needs none, and E needs %0c to go back. AddItem below continues from
    // the last item's colour in the same way.
    w.SetItems({{"A", {}, 0}, {"B", {}, 0}, {"C", {}, 5}, {"D", {}, 5}, {"E", {}, 0}});
    EXPECT_EQ(w.GetItemsText(), "A\nB\n%5cC\nD\n%0cE");
    w.SetItems({{"A", {}, 5}});
    w.AddItem("B", {}, 5);
    w.AddItem("C", {}, 0);
    EXPECT_EQ(w.GetItemsText(), "%5cA\nB\n%0cC");
}

// Row marks of a list with fewer rows than its room are drawn for its rows only.
TEST_F(SelectWindowInput, AShortListWithRowMarksOpensAndDraws) {
    QXFramework::SelectWindow w({0, 0}, {300, 300}, false);
    w.SetItems({{"A", {}, 0}, {"B", {}, 0}});
    w.SetRows({{{0, 0}, 1}, {{0, 24}, 1}});
    // Starting at -1 makes the later 0 proof that the window wrote the first row through the
    // pointer.
    int top = -1;
    w.firstRowOut = &top;
    w.focused = true;
    w.Open(0, 6);
    // Updates run until one returns false, and one more follows; after that the choice exists and
    // can take input.
    while (w.Update()) {
    }
    w.Update();
    ASSERT_NE(w.GetChoice(), nullptr);
    EXPECT_EQ(w.GetChoice()->GetTop(), 0);
    Step(kUp, [&] { w.Update(); });
    EXPECT_EQ(top, 0);
    w.GetChoice()->Draw(0.0f, 0.0f);
}

TEST_F(SelectWindowInput, PagesWithArrowsAndDecides) {
    QXFramework::SelectWindow w({0, 0}, {300, 300}, false);
    std::vector<QXFramework::SelectItem> items;
    const auto names = Rows(8);
    for (const auto& n : names)
        items.emplace_back(n, std::vector<String::CStringBase::Arg>{}, 0);
    w.SetItems(items);
    w.focused = true;
    int cursor = -1, top = -1;
    w.cursorOut = &cursor;
    w.firstRowOut = &top;
    w.Open(0, 5);
    while (w.Update()) {
    }
    w.Update();
    ASSERT_EQ(w.GetMove()->GetState(), Window::WindowMove::StateOpen);
    // Eight items with room for five: four presses reach row 4 without scrolling, and the fifth
    // gives row 5 with top 1. Wrapping up to row 7 later puts the top at 8 - 5 = 3.
    for (int i = 0; i < 4; ++i)
        Step(kDown, [&] { w.Update(); });
    EXPECT_EQ(cursor, 4);
    EXPECT_EQ(top, 0);
    Step(kDown, [&] { w.Update(); });
    EXPECT_EQ(std::make_pair(cursor, top), std::make_pair(5, 1));
    Step(kDown, [&] { w.Update(); });
    Step(kDown, [&] { w.Update(); });
    Step(kDown, [&] { w.Update(); });
    EXPECT_EQ(std::make_pair(cursor, top), std::make_pair(0, 0)) << "down on the last item wraps";
    Step(kUp, [&] { w.Update(); });
    EXPECT_EQ(std::make_pair(cursor, top), std::make_pair(7, 3));
    Step(kCancel, [&] { w.Update(); });
    EXPECT_FALSE(w.decided);
    Step(kDecide, [&] { w.Update(); });
    EXPECT_TRUE(w.decided);
    EXPECT_EQ(w.GetChoice()->GetCursor(), 7);

    // The callback of mode 0 runs once, then after cursor moves only.
    int calls = 0;
    w.callback = [&](std::shared_ptr<QXFramework::Behaviour>) { ++calls; };
    w.flags = 0 | 2;
    // A new choice makes the callback due once. The second update brings no further call because
    // the cursor has not moved.
    w.MakeChoice(0, 5, 0);
    w.Update();
    w.Update();
    EXPECT_EQ(calls, 1);
    Step(kDown, [&] { w.Update(); });
    EXPECT_EQ(calls, 2);
}

using MoneyInput = Pad;

TEST_F(MoneyInput, DigitEditing) {
    QXFramework::MoneyWindow w({0, 0}, "%d", {400, 96}, 0);
    int value = 0;
    w.amount = 5000;
    w.value = &value;
    w.editing = true;
    w.focused = true;
    const auto press = [&](std::uint32_t b) { Step(b, [&] { w.Update(); }); };
    // Editing starts at digit 0, the ones, and each press changes that digit alone.
    press(kUp);
    EXPECT_EQ(value, 1);
    for (int i = 0; i < 8; ++i)
        press(kUp);
    EXPECT_EQ(value, 9);
    press(kUp);
    EXPECT_EQ(value, 0) << "9 turns over to 0 without touching the tens";
    press(kDown);
    EXPECT_EQ(value, 9);
    press(kDecide);
    EXPECT_EQ(w.result, 1);
    w.result = 0;
    value = 0;
    press(kDecide);
    EXPECT_EQ(w.result, 0) << "nothing to pay is refused";
    press(kRight);
    EXPECT_EQ(w.digit, 3) << "right from the ones wraps to the highest digit";
    // The cursor is on digit 3, so up adds 1000 and reaches the amount exactly. The next press
    // would give 6000 and is held at 5000.
    value = 4000;
    press(kUp);
    EXPECT_EQ(value, 5000);
    press(kUp);
    EXPECT_EQ(value, 5000) << "never above the amount";
    press(kLeft);
    EXPECT_EQ(w.digit, 0);
    // The text follows the value.
    ASSERT_NE(w.GetText(), nullptr);
    EXPECT_EQ(w.GetText()->GetDisplay().size(), 4u);
    press(kCancel);
    EXPECT_EQ(w.result, 2);
    QXFramework::MoneyWindow nine({0, 0}, "%d", {400, 96}, 0);
    nine.amount = 9;
    nine.value = &value;
    nine.editing = nine.focused = true;
    // An amount of 9 has a single digit, so left has nowhere else to go and wraps onto digit 0.
    Step(kLeft, [&] { nine.Update(); });
    EXPECT_EQ(nine.digit, 0);
}

using LicenceInput = Pad;

TEST_F(LicenceInput, ScrollsPlainTextUntilCancel) {
    std::string text;
    // The rows contain %s and \m on purpose: a licence text must not have them taken as format or
    // control codes.
    for (int i = 0; i < 100; ++i)
        text += "line %s \\m " + std::to_string(i) + "\n";
    text.pop_back();
    QXFramework::LicensesWindow w({112, 120}, {1056, 576}, text);
    auto& c = w.GetChoice();
    EXPECT_EQ(c.GetVisibleRows(), 22);
    EXPECT_EQ(c.GetRowCount(), 100);
    // Every line starts in proportional mode and shows its bytes as they are.
    const auto& tokens = c.GetText()->GetTokens();
    EXPECT_EQ(tokens.front().kind, String::CStringBase::KProp);
    int props = 0;
    for (const auto& t : tokens)
        props += t.kind == String::CStringBase::KProp;
    EXPECT_EQ(props, 100);
    // With 22 of 100 rows visible, the last possible top is 100 - 22 = 78. Paging from 70 would
    // pass it and stops there, just as paging back from 10 stops at 0.
    c.SetTop(70);
    Step(kRight, [&] { c.Update(); });
    EXPECT_EQ(c.GetTop(), 78);
    c.SetTop(10);
    Step(kLeft, [&] { c.Update(); });
    EXPECT_EQ(c.GetTop(), 0);
    Step(kCancel, [&] { EXPECT_FALSE(c.Update()); });
    EXPECT_TRUE(c.IsCancelled());

    QXFramework::LicensesWindow shortText({112, 120}, {1056, 576}, "a\nb");
    // Two lines fit without scrolling, so the arrow blink stays at -1 and down leaves the top at
    // 0.
    EXPECT_EQ(shortText.GetArrowBlink(), -1);
    Step(kDown, [&] { shortText.GetChoice().Update(); });
    EXPECT_EQ(shortText.GetChoice().GetTop(), 0);
}

} // namespace ChoiceWidgetsTestLocal
