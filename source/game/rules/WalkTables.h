// The tables of a piece's walk: the pixels a piece moves per frame by the move-speed option, and
// the border cells of the main board where a player passes from one area into the next.
#pragma once

#include <array>

namespace Game {

// A board cell is 24 pixels wide and high.
inline constexpr int kCellPixels = 24;

// Pixels per frame for the move-speed option 0, 1, 2: a cell takes 4, 3 or 2 frames.
inline constexpr std::array<int, 3> MoveSpeedTable{6, 8, 12};

constexpr int MoveSpeedPixels(int option) {
    return MoveSpeedTable[static_cast<std::size_t>(option >= 0 && option <= 2 ? option : 0)];
}

// A cell of the main board between area a and area b.
struct AreaBorder {
    int column, row, a, b;
};
inline constexpr std::array<AreaBorder, 8> AreaBorderTable{{
    {44, 63, 0, 1},
    {91, 88, 2, 3},
    {50, 35, 3, 4},
    {43, 15, 4, 5},
    {93, 26, 4, 6},
    {113, 48, 6, 7},
    {79, 108, 7, 8},
    {31, 86, 2, 5},
}};

// The area of a player in `area` once its piece has passed cell (column, row) of the main board:
// across a border cell it is the other side's (b when it was in a, else a); elsewhere unchanged.
constexpr int AreaAfterCell(int area, int column, int row) {
    for (const AreaBorder& border : AreaBorderTable)
        if (border.column == column && border.row == row) return area == border.a ? border.b : border.a;
    return area;
}

} // namespace Game
