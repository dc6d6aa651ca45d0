// The route search: is there a walk of exactly n steps along the roads from the current fighter's
// square to the cursor square? The leave command of a human and of a computer player asks it
// before the piece walks to a square picked on the board; the walk then follows RouteMasks.
#pragma once

#include "game/rules/BoardCells.h"
#include "game/rules/DestinationSearch.h"

#include <array>
#include <cstdint>

namespace Game {

// One direction mask per level (bits 1 up, 2 down, 4 left, 8 right). After a successful search
// the lowest set bit of level L is the direction taken from the L-th square of the route.
extern std::array<std::int32_t, kSearchLevels> RouteMasks;
// The search position and the goal, as cell positions (row * columns + column).
extern std::int32_t RoutePos;
extern std::int32_t RouteGoal;

// 0 when a route of exactly `steps` squares leads from (column, row) to (goalColumn, goalRow), -1
// when none does. firstDirection (0-3) is the direction the fighter arrived in: the route never
// starts back along it; any other value allows all four. Unless automaticInput, a branch that is
// more than six cells per step left away from the goal is given up. A step count outside 0-40 is
// refused (-1, a line on standard error).
int RouteSearch(const BoardCells& board, int column, int row, int goalColumn, int goalRow, int firstDirection,
                int steps, bool automaticInput);

} // namespace Game
