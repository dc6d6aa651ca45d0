// The destination search: from a square, the squares that lie exactly a number of steps away
// along the roads, one step being one road from a square to the next square, never turning back
// on the road just taken (a loop may lead back to a square). The walk after the roulette asks
// whether the roll reaches anything, the board cursor which squares it may pick, and the computer
// players search backwards from a goal.
#pragma once

#include "game/rules/BoardCells.h"

#include <array>
#include <cstdint>
#include <functional>

namespace Game {

// One level per step plus the start: a search of 40 steps fits, a longer one is refused.
inline constexpr int kSearchLevels = 41;
inline constexpr int kMaxSearchSteps = kSearchLevels - 1;
inline constexpr int kDestListSize = 100;

// The result of the last search: the squares as positions in the cell grid (row * columns +
// column), in the order found, at most 100.
extern std::int32_t DestCount;
extern std::array<std::int32_t, kDestListSize> DestList;

enum DestinationMode : int {
    kDestAll = 0,       // every square at exactly that distance
    kDestFirstStop = 1, // the first such square on which the piece may stop, or none
    kDestBackward = 2,  // every square from which the start lies at that distance (one-way roads reversed)
};

// Whether the piece may stop on a square (mode 1 only).
using StopTest = std::function<bool(int column, int row)>;

// Searches from (column, row); startDirection is the direction the piece arrived in (0-3; the
// search never starts by going back that way) or -1. Fills DestCount and DestList and returns
// DestCount; 0 steps give the start square alone. A step count outside 0-40 or an empty grid is
// refused: DestCount 0, a line on standard error, and -1.
int SearchDestinations(const BoardCells& board, int column, int row, int startDirection, int steps, int mode,
                       const StopTest& mayStop = {});

} // namespace Game
