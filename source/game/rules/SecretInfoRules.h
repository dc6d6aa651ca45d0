// The rules of the secret-ingredient display: the rows of its three pages as the game's rules hold
// them (a value per row, the text that shows each value) and the ring the week limit runs through
// while it is edited (0 for no limit, then the weeks from the current week to 999).
#pragma once

#include "foundation/text/GameText.h"

#include <array>

namespace GameWork {
class Pev;
}

namespace Game::SecretInfoRules {

inline constexpr int kPages = 3, kRows = 5, kMaxWeek = 999;
// The page headers "1/3", "2/3", "3/3".
inline constexpr std::array<TextID, kPages> PageHeaders = {2748, 2764, 2778};

// The row values of the three pages, five a page, read from the rules: page 0 the week limit, the
// treasures at the start and the transform duration (two empty rows), pages 1 and 2 the chances
// and counts, each folded into its text's choices.
std::array<int, kPages * kRows> RowValues(const GameWork::Pev& rules);
// The text of value v of a row (page * 5 + row), 0 when the row shows nothing for it. The rows with
// a number (week limit, transform duration) show their first text for 0 and their second for a
// number.
TextID RowText(int row, int value);
// The number line of the numbered rows (2781 the weeks, 2786 the days), 0 for other rows or for 0.
TextID NumberText(int row, int value);

// One step of the week limit while it is edited, from the current week `minimum`. Left: below 0
// it becomes 999, then a value below the minimum becomes 0 (no limit). Right: 1000 becomes 0, then
// a value below the minimum becomes the minimum (so right from 0 or from 999 gives the minimum).
int WeekLeft(int value, int minimum);
int WeekRight(int value, int minimum);

} // namespace Game::SecretInfoRules
