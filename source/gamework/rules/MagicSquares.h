// Squares of the main board as the field spells that move pieces see them.
#pragma once

namespace GameWork {

// The continent (area 0-8) of a main-board square: the area of the first region of
// Game::AreaRectTable that holds it, -1 when none does. A piece moved by a spell carries it in ct.
int SquareContinent(int column, int row);

} // namespace GameWork
