/*
 * Steps across the board grid cell by cell: FollowRoad checks that the first cell is an enterable
 * road, then WalkToSquare runs straight on to the next square. A cell of kind 0 ends a walk, and
 * kinds of 10 and up are squares.
 */
#include "game/rules/DirectionTable.h"

namespace Game {

// Road codes pair up as 2/3 and 4/5, so code ^ 1 is the opposite direction's; the vertical steps
// stay 0 until SetDirectionSteps runs.
std::array<Direction, 4> DirectionTable{{
    {1, 0, 2, 0, -1, 0},
    {2, 0, 3, 0, 1, 1},
    {4, -1, 4, -1, 0, 2},
    {8, 1, 5, 1, 0, 3},
}};

void SetDirectionSteps(int columns) {
    DirectionTable[0].cellStep = -columns;
    DirectionTable[1].cellStep = columns;
}

bool MayEnterRoad(int kind, int direction, bool against) {
    if (kind == 1 || kind == 6) return true;
    const int code = DirectionTable[static_cast<std::size_t>(direction & 3)].roadCode;
    return kind == (against ? (code ^ 1) : code);
}

bool WalkToSquare(const BoardCells& board, int direction, int& column, int& row) {
    const Direction& d = DirectionTable[static_cast<std::size_t>(direction & 3)];
    int c = column + d.dx, r = row + d.dy;
    for (;;) {
        const int kind = board.At(c, r);
        if (kind >= 10) break;
        if (kind == 0) {
            column = c - d.dx;
            row = r - d.dy;
            return false;
        }
        c += d.dx;
        r += d.dy;
    }
    column = c;
    row = r;
    return true;
}

bool FollowRoad(const BoardCells& board, int direction, bool against, int& column, int& row) {
    const Direction& d = DirectionTable[static_cast<std::size_t>(direction & 3)];
    const int first = board.At(column + d.dx, row + d.dy);
    if (first == 0 || first >= 10 || !MayEnterRoad(first, direction, against)) return false;
    // Walks on copies, since WalkToSquare moves its coordinates even when it fails.
    int c = column, r = row;
    if (!WalkToSquare(board, direction, c, r)) return false;
    column = c;
    row = r;
    return true;
}

} // namespace Game
