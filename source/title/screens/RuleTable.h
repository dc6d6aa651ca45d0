// The thirteen rules of the rule settings screen on their three pages of five rows: what each row
// reads from and writes to the rules record, its choices and default, how a value steps and wraps,
// how the cursor walks past the rows that do not exist, and where the screen puts its highlights and
// value texts in each language. Nothing here draws; the screen calls these.
#pragma once

#include "foundation/text/GameText.h"

#include <array>

namespace GameWork {
class Pev;
}

namespace Title::RuleTable {

constexpr int kPages = 3;
constexpr int kRows = 5;
constexpr int kValues = kPages * kRows;
constexpr int kLanguages = 5;
constexpr int kNumericLast = 999;

enum class Kind { None, Numeric, TwoChoices, ThreeChoices };

// One row: label and help texts, kind, the value a choice row takes for a stored value that is
// none of its choices, and the default (the reset button).
struct Row {
    TextID label;
    Kind kind;
    int other;
    int initial;
    TextID help;
};

// Current values, index page × 5 + row.
using Values = std::array<int, kValues>;

const Row& RowAt(int index);
inline int Index(int page, int row) {
    return page * kRows + row;
}
bool HasLabel(int page, int row);

// The record's rules as the screen shows them: choice rows normalised, numeric rows as stored, the
// missing rows 0.
Values Read(const GameWork::Pev& rules);
// Writes the values into the record in the order of the table; a choice value outside its row's
// choices leaves that rule as it is.
void Store(GameWork::Pev& rules, const Values& values);
Values Defaults();

// Left (step -1) and right (step +1) on a row: numeric rows wrap 0 <-> 999, choice rows 0 <-> the
// last choice. A missing row stays 0.
int Step(int index, int value, int step);

// Cursor moves on a page, skipping the rows without a label.
int RowUp(int page, int row);
int RowDown(int page, int row);
// The cursor row after a page change: kept on a row that has a label.
int ClampRow(int page, int row);

// The highlight over the chosen word of a choice row, in layout units; {0, 0} when the row gets
// none. The scale is 1.0 where the table leaves it open.
struct Highlight {
    int x, y;
    float w, h;
    bool Shown() const { return x != 0 || y != 0; }
};
Highlight HighlightAt(int language, int page, int row, int value);

// The screen-pixel positions of the first page's texts: the two bracket frames and the two value
// texts (numeric row 0 the week limit, 1 the transform limit).
struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};
Point BracketPosition(int numeric);
Point ValueTextPosition(int language, int numeric, int value);
// Positions of the title word, the page number and the row labels. The page number stands on the
// title word's line in every language (its glyph cells are as tall as the word's).
Point TitleWordPosition();
Point PageNumberPosition();
Point LabelPosition(int row);

// The texts of a numeric row's value: the bracket frame, and the value text for 0 or for a number.
TextID BracketText(int numeric);
TextID ValueText(int numeric, int value);
// The page number texts "1/3" .. "3/3" and the title word.
TextID PageNumberText(int page);
constexpr TextID kTitleWord = 4312;

} // namespace Title::RuleTable
