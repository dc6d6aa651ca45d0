/*
 * Finds a square's continent by scanning rectangles with inclusive edges; where they overlap, the
 * earlier entry wins.
 */
#include "gamework/rules/MagicSquares.h"

#include "game/rules/BoardAreas.h"

namespace GameWork {

int SquareContinent(int column, int row) {
    for (const Game::AreaRect& rect : Game::AreaRectTable)
        if (column >= rect.column1 && column <= rect.column2 && row >= rect.row1 && row <= rect.row2) return rect.area;
    return -1;
}

} // namespace GameWork
