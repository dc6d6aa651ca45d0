/*
 * Moves the grid cursor and edits the caller's UTF-8 text at the text cursor, which counts
 * characters, not bytes; Utf8CharOffset turns it into a byte position before an edit.
 */
#include "game/names/CharGridState.h"

#include "game/names/Utf8Text.h"

namespace Game {

void CharGridState::Reset(int language) {
    itemCount = language == 0 ? 3 : 2;
    column = 2;
    row = 0;
    textCursor = 0;
    page = 0;
}

void CharGridState::Move(std::uint32_t directions) {
    if (directions & 0x1) {
        if (--row < 0) row = kRows - 1;
        // From Back straight up to the last set item: the empty menu rows are never entered.
        if (column == kMenuColumn && row == 6) row = itemCount - 1;
    }
    if (directions & 0x2) {
        if (++row >= kRows) row = 0;
        // With two set items, down from row 1 skips rows 2 to 6 and lands on Back.
        if (column == kMenuColumn && row == itemCount) row = kBackRow;
    }
    if (directions & 0x4) {
        if (column > 2) {
            column -= 2;
            // Left from 13 gives 11, inside the gap, so it becomes 10.
            if (column == 11) column = 10;
        } else if (column == kMenuColumn) {
            column = 21;
        } else {
            column = RowHasMenuEntry() ? kMenuColumn : 21;
        }
    }
    if (directions & 0x8) {
        if (column == 21) {
            column = RowHasMenuEntry() ? kMenuColumn : 2;
        } else {
            column += 2;
            if (column == 12) column = 13;
        }
    }
}

void CharGridState::JumpToDone() {
    column = kMenuColumn;
    row = kDoneRow;
}

int CharGridState::CellIndex(int column) {
    // Columns past the gap are odd: 10 gives 4, 13 gives 5 and 21 gives 9.
    return column <= 10 ? (column - 2) / 2 : (column - 3) / 2;
}

bool CharGridState::Enter(std::string& text, std::string_view ch) {
    const std::size_t at = static_cast<std::size_t>(Utf8CharOffset(text, textCursor));
    ++textCursor;
    // The cursor has already advanced, hence the - 1; the old character goes whole because its
    // byte length can differ from the new one's.
    if (at < text.size()) text.erase(at, Utf8CharAt(text, textCursor - 1).size());
    text.insert(at, ch);
    // Typing at position 7 makes the cursor 8, which is pulled back to 7, so another entry there
    // replaces the eighth character.
    if (textCursor <= kMaxChars - 1) return false;
    textCursor = kMaxChars - 1;
    JumpToDone();
    return true;
}

bool CharGridState::Backspace(std::string& text) {
    const int n = Utf8CharCount(text);
    if (n == 0) return false;
    // With three characters and the cursor at 3 nothing is erased; the cursor moves to 2, and the
    // next call deletes the third character.
    if (textCursor <= n - 1) {
        const std::size_t at = static_cast<std::size_t>(Utf8CharOffset(text, textCursor));
        text.erase(at, Utf8CharAt(text, textCursor).size());
    }
    if (textCursor > 0) --textCursor;
    return true;
}

bool CharGridState::TextCursorLeft() {
    if (textCursor <= 0) return false;
    --textCursor;
    return true;
}

bool CharGridState::TextCursorRight(std::string_view text) {
    if (textCursor >= Utf8CharCount(text)) return false;
    // At position 7 of a full text the cursor stays, yet the result is true.
    if (textCursor < kMaxChars - 1) ++textCursor;
    return true;
}

} // namespace Game
