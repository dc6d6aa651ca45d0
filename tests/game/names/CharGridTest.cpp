// The editing rules of the character grid and the UTF-8 helpers they count with.
#include "game/names/CharGridState.h"
#include "game/names/TextEditField.h"
#include "game/names/Utf8Text.h"
#include "game/names/WideText.h"
#include "kernel/platform/VirtualKeys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace CharGridTestLocal {

using Game::CharGridState;

TEST(CharGrid, Utf8CharactersAreCountedByTheirLeadByte) {
    // "a", "é" (2 bytes), "Ａ" (3 bytes), an emoji (4 bytes).
    const std::string text = "a\xC3\xA9\xEF\xBC\xA1\xF0\x9F\x98\x80";
    // The string is 1+2+3+4 = 10 bytes long, and its characters start at bytes 0, 1, 3 and 6.
    EXPECT_EQ(Game::Utf8CharCount(text), 4);
    EXPECT_EQ(Game::Utf8CharOffset(text, 2), 3);
    // An index past the last character gives the byte length, here 10, so the offset can be used
    // as an end position without a check of its own.
    EXPECT_EQ(Game::Utf8CharOffset(text, 9), 10);
    EXPECT_EQ(Game::Utf8CharAt(text, 3), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Game::Utf8CharAt(text, 4), "");
    // A character cut short by the end of the text ends there.
    EXPECT_EQ(Game::Utf8CharCount("\xEF\xBC"), 1);
    EXPECT_EQ(Game::Utf8CharAt("a\xEF\xBC", 1), "\xEF\xBC");
    // Whole characters only: a byte inside a character of the set is no match.
    EXPECT_TRUE(Game::Utf8ContainsChar("Ｂ", "ＡＢＣ"));
    // 0xBC is the middle byte of each of the three characters in the set, so a plain byte search
    // would find it.
    EXPECT_FALSE(Game::Utf8ContainsChar("\xBC", "ＡＢＣ"));
    // An empty string counts as no character; std::string::find would report it as found at 0.
    EXPECT_FALSE(Game::Utf8ContainsChar("", "ＡＢＣ"));
}

TEST(CharGrid, WideTextRoundTripsAndReplacesWhatIsNoCharacter) {
    const std::string text = "Ａb\xF0\x9F\x98\x80";
    EXPECT_EQ(Game::Utf8ToUtf16(text), std::u16string(u"Ａb\U0001F600"));
    EXPECT_EQ(Game::Utf16ToUtf8(Game::Utf8ToUtf16(text)), text);
    // The literal is split after \xFF because b is a hex digit and would be read as part of the
    // escape. Each bad byte gives its own U+FFFD: one for 0xFF, two for the cut-off 0xE3 0x80.
    EXPECT_EQ(Game::Utf8ToUtf16("a\xFF" "b\xE3\x80"), std::u16string(u"a\uFFFDb\uFFFD\uFFFD"));
    // A lone high surrogate has no UTF-8 form, so it too becomes U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(Game::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

// One step of the grid cursor: where it starts, the directions pressed and where it must land.
// Column 0 is the menu and the characters lie in columns 2 to 21.
struct MoveCase {
    const char* what;
    int language;
    int column, row;
    // A bit mask: 1 up, 2 down, 4 left, 8 right. Bits can be combined, so 0x5 is up and left in
    // one call.
    std::uint32_t directions;
    int wantColumn, wantRow;
};

class CharGridMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CharGridMove, LandsWhereTheGridSays) {
    const MoveCase& c = GetParam();
    CharGridState grid;
    grid.Reset(c.language);
    // The start is set after Reset, so it holds whatever position Reset leaves.
    grid.column = c.column;
    grid.row = c.row;
    grid.Move(c.directions);
    EXPECT_EQ(grid.column, c.wantColumn) << c.what;
    EXPECT_EQ(grid.row, c.wantRow) << c.what;
}

// Language 1 has two set items (rows 0-1), language 0 three (rows 0-2).
INSTANTIATE_TEST_SUITE_P(Cases, CharGridMove,
                         ::testing::Values(MoveCase{"up from Back to the last set item", 1, 0, 7, 0x1, 0, 1},
                                           MoveCase{"up from Back, three items", 0, 0, 7, 0x1, 0, 2},
                                           MoveCase{"down from the last set item to Back", 1, 0, 1, 0x2, 0, 7},
                                           MoveCase{"down from Done wraps to the top", 1, 0, 8, 0x2, 0, 0},
                                           MoveCase{"up from the top wraps to Done", 1, 0, 0, 0x1, 0, 8},
                                           MoveCase{"left from column 2 on a menu row", 1, 2, 1, 0x4, 0, 1},
                                           MoveCase{"left from column 2 on an empty menu row", 1, 2, 2, 0x4, 21, 2},
                                           MoveCase{"left from column 2, Japanese row 2 has an item", 0, 2, 2, 0x4, 0, 2},
                                           MoveCase{"left over the middle gap", 1, 13, 4, 0x4, 10, 4},
                                           MoveCase{"right over the middle gap", 1, 10, 4, 0x8, 13, 4},
                                           MoveCase{"right from the last column to the menu", 1, 21, 8, 0x8, 0, 8},
                                           MoveCase{"right from the last column, no menu entry", 1, 21, 5, 0x8, 2, 5},
                                           MoveCase{"left from the menu wraps to the last column", 1, 0, 7, 0x4, 21, 7},
                                           MoveCase{"up and left in one frame, in that order", 1, 2, 8, 0x5, 0, 7}));

TEST(CharGrid, EnteringOverwritesAtTheCursorAppendsAtTheEndAndStopsAtEight) {
    CharGridState grid;
    grid.Reset(1);
    std::string text = "ＡＢＣ";
    grid.textCursor = 1;
    // False means that the text is not yet full; the call that fills the eighth place returns
    // true.
    EXPECT_FALSE(grid.Enter(text, "ｘ"));
    EXPECT_EQ(text, "ＡｘＣ");
    grid.textCursor = 3;
    grid.Enter(text, "ｙ");
    EXPECT_EQ(text, "ＡｘＣｙ");
    EXPECT_EQ(grid.textCursor, 4);
    // Four characters plus three make seven, which leaves one free place at index 7.
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(grid.Enter(text, "１"));
    // The eighth character jumps to Done; a ninth replaces the eighth.
    EXPECT_TRUE(grid.Enter(text, "８"));
    EXPECT_TRUE(grid.OnDone());
    // The cursor stays on index 7 instead of going to 8, which is why the next character
    // overwrites and does not append.
    EXPECT_EQ(grid.textCursor, 7);
    EXPECT_TRUE(grid.Enter(text, "９"));
    EXPECT_EQ(text, "ＡｘＣｙ１１１９");
    EXPECT_EQ(Game::Utf8CharCount(text), 8);
}

TEST(CharGrid, BackspaceStepsOntoTheLastCharacterBeforeDeletingIt) {
    CharGridState grid;
    grid.Reset(1);
    std::string text = "ＡＢ";
    grid.textCursor = 2; // past the last character
    // True does not mean that a character went: this call only moves the cursor from 2 to 1. False
    // comes only when the text is already empty.
    EXPECT_TRUE(grid.Backspace(text));
    EXPECT_EQ(text, "ＡＢ");
    EXPECT_EQ(grid.textCursor, 1);
    EXPECT_TRUE(grid.Backspace(text));
    EXPECT_EQ(text, "Ａ");
    EXPECT_EQ(grid.textCursor, 0);
    // At the start it deletes the first character and stays.
    EXPECT_TRUE(grid.Backspace(text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(grid.textCursor, 0);
    EXPECT_FALSE(grid.Backspace(text));
}

TEST(CharGrid, TheTextCursorStaysInsideTheText) {
    CharGridState grid;
    grid.Reset(1);
    EXPECT_FALSE(grid.TextCursorLeft());
    // Position 1 lies just past the single character and is allowed, as that is where the next one
    // is appended.
    EXPECT_TRUE(grid.TextCursorRight("Ａ"));
    EXPECT_EQ(grid.textCursor, 1);
    EXPECT_FALSE(grid.TextCursorRight("Ａ"));
    grid.textCursor = 7;
    // A full text has no place to append, so the cursor stays at 7, yet the call still returns
    // true.
    EXPECT_TRUE(grid.TextCursorRight("ＡＡＡＡＡＡＡＡ"));
    EXPECT_EQ(grid.textCursor, 7);
}

TEST(CharGrid, TheDialogFieldEditsCommitsAndCloses) {
    using Event = Kernel::Platform::TextInputEvent;
    using Kind = Event::Kind;
    const auto key = [](std::uint32_t vk) { return Event{Kind::Key, {}, vk}; };
    // The limit of 5 counts UTF-16 units, not characters, and the caret starts behind the given
    // text.
    Game::TextEditField field(u"ab", 5);
    EXPECT_EQ(field.Caret(), 2u);
    field.Apply(key(Kernel::VK_LEFT));
    field.Apply({Kind::Text, "\xF0\x9F\x98\x80", 0}); // a surrogate pair
    EXPECT_EQ(field.Text(), u"a\U0001F600b");
    field.Apply(key(Kernel::VK_BACK)); // the whole pair goes
    EXPECT_EQ(field.Text(), u"ab");
    // The composition holds the keys until it is committed.
    field.Apply({Kind::Editing, "に", 0});
    // Return belongs to the composition here, so the dialog stays open.
    EXPECT_EQ(field.Apply(key(Kernel::VK_RETURN)), Game::TextEditField::Outcome::Open);
    field.Apply({Kind::Text, "にほんご", 0});
    // "ab" leaves room for three of the four units, so the last one is dropped; the text goes in
    // at the caret, between a and b.
    EXPECT_EQ(field.Text(), u"aにほんb"); // no room beyond five units
    EXPECT_TRUE(field.Composition().empty());
    field.Apply(key(Kernel::VK_TAB));
    // Return acts by where Tab has put the focus: after one Tab it cancels, after two it accepts.
    // Apply only reports the outcome, and the same field goes on taking keys afterwards.
    EXPECT_EQ(field.Apply(key(Kernel::VK_RETURN)), Game::TextEditField::Outcome::Cancelled);
    field.Apply(key(Kernel::VK_TAB));
    EXPECT_EQ(field.Apply(key(Kernel::VK_RETURN)), Game::TextEditField::Outcome::Accepted);
    EXPECT_EQ(field.Apply(key(Kernel::VK_ESCAPE)), Game::TextEditField::Outcome::Cancelled);
}

} // namespace CharGridTestLocal
