// Where traps may appear on the main board: per area a rectangle of squares, of which the squares
// with a cell kind above 39 are candidates. The villain's trap action and the Mystery spell draw
// their trap squares from this list; a trap goes into the first free trap record.
#pragma once

#include "game/rules/BoardCells.h"

#include <array>
#include <cstdint>
#include <vector>

namespace GameWork {

// An area's rectangle of squares (inclusive bounds).
struct TrapArea {
    int x0, y0, x1, y1;
};
inline constexpr std::array<TrapArea, 9> TrapAreaTable{{
    {46, 53, 77, 74},
    {28, 36, 45, 73},
    {31, 75, 88, 92},
    {64, 38, 100, 52},
    {44, 11, 93, 29},
    {7, 15, 26, 86},
    {100, 13, 119, 43},
    {101, 58, 120, 118},
    {10, 98, 72, 117},
}};

// The number of squares the rectangles cover together (8477): the most candidates there can be.
constexpr int TrapCandidateCapacity() {
    int total = 0;
    for (const TrapArea& a : TrapAreaTable) total += (a.x1 - a.x0 + 1) * (a.y1 - a.y0 + 1);
    return total;
}

struct TrapSquare {
    std::int16_t x, y;
    bool operator==(const TrapSquare&) const = default;
};

// Cell kinds above this one are squares a trap may stand on.
inline constexpr int kTrapCellFloor = 39;
// The fighter number the villain's and Mystery's traps are set by.
inline constexpr unsigned kTrapSetter = 58;

// The candidate squares of the areas below areasInPlay (at most 9), in area order, each rectangle
// column by column (x outer, y inner). A square in two rectangles is listed twice. Cells outside
// the map read as 0, so they are never candidates.
std::vector<TrapSquare> TrapCandidates(const Game::BoardCells& cells, int areasInPlay);

// The number of free trap records (cx and cy both 0).
int FreeTrapCount();
// Puts a trap of the setter on (x, y) of board map 0 into the first free trap record in index
// order. Returns the record, or -1 when none is free.
int SetTrap(int x, int y, unsigned setter = kTrapSetter);

} // namespace GameWork
