// The state of a character grid entry (the name and password entries) and the editing rules they
// share: the grid cursor's moves over the menu column and the ten character columns, entering a
// character at the text cursor, Backspace and the text cursor's own moves. What is drawn and
// played belongs to each screen; these rules only change the state and the text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Game {

class CharGridState {
public:
    static constexpr int kMenuColumn = 0;
    static constexpr int kBackRow = 7;
    static constexpr int kDoneRow = 8;
    static constexpr int kRows = 9;
    static constexpr int kMaxChars = 8;
    // The character columns, left to right (11 and 12 are the gap in the middle).
    static constexpr std::array<int, 10> kCharColumns = {2, 4, 6, 8, 10, 13, 15, 17, 19, 21};

    // Set items at the top of the menu column: 3 in Japanese, 2 in the other languages.
    int itemCount = 2;
    int column = 2;
    int row = 0;
    int textCursor = 0;
    int page = 0;

    // The state of a starting screen in a language (0 Japanese).
    void Reset(int language);

    // Applies the direction bits 0x1 up, 0x2 down, 0x4 left, 0x8 right, in that order, each on
    // the result of the one before.
    void Move(std::uint32_t directions);

    bool OnCharacterCell() const { return column > kMenuColumn; }
    bool OnSetItem() const { return column == kMenuColumn && row < itemCount; }
    bool OnBack() const { return column == kMenuColumn && row == kBackRow; }
    bool OnDone() const { return column == kMenuColumn && row == kDoneRow; }
    void JumpToDone();
    // The cell's index 0-9 within its row for a character column.
    static int CellIndex(int column);

    // Writes ch at the text cursor (replacing the character there, or appending at the end) and
    // moves the text cursor on. True when the text is full and the grid cursor jumped to Done.
    bool Enter(std::string& text, std::string_view ch);
    // Deletes the character at the text cursor and steps back; with the cursor past the last
    // character it only steps back. False (nothing happens) on an empty text.
    bool Backspace(std::string& text);
    // Button 0x100: one character left; false at the start.
    bool TextCursorLeft();
    // Button 0x200: one character right while inside the text, never past the last position.
    bool TextCursorRight(std::string_view text);

private:
    bool RowHasMenuEntry() const { return row < itemCount || row >= kBackRow; }
};

} // namespace Game
