// The four board directions, 0 up, 1 down, 2 left, 3 right, with their pad button bits, the step
// of the cell index, the one-way road kind that may be entered in that direction and the unit step
// (dx, dy). The reverse of direction d is d ^ 1. The vertical index steps follow the width of the
// map in place (SetDirectionSteps, called when the board map is positioned).
#pragma once

#include "game/rules/BoardCells.h"

#include <array>

namespace Game {

struct Direction {
    int bit;
    int cellStep;
    int roadCode;
    int dx;
    int dy;
    int index;
};

extern std::array<Direction, 4> DirectionTable;

constexpr int ReverseDirection(int direction) {
    return direction ^ 1;
}

// The up and down index steps become -columns and +columns.
void SetDirectionSteps(int columns);

// Whether a piece moving in direction may enter road cell kind: 1 and 6 always, a one-way road
// only in its own direction (against it when `against`, as the backward search follows roads).
bool MayEnterRoad(int kind, int direction, bool against = false);

// The square at the end of the road that leaves (column, row) in direction: the first cell of kind
// 10 or more. False when no enterable road leads that way, or when the road runs into a gap (kind
// 0) or off the map before it reaches a square.
bool FollowRoad(const BoardCells& board, int direction, bool against, int& column, int& row);

// Walks from (column, row) in direction over road cells to the next square, as far as the road
// goes, without testing the first cell: false, and (column, row) left on the last road cell, when
// a gap or the edge comes first.
bool WalkToSquare(const BoardCells& board, int direction, int& column, int& row);

} // namespace Game
