// A view of a board map's cell grid: 16-bit kinds in rows of `columns`, addressed as
// row * columns + column. Kinds below 10 are road cells (0 no road; 1 and 6 two-way; 2, 3, 4, 5
// entered only while moving up, down, left, right), 10 and above are squares. Outside the grid
// every cell reads as 0, so a walk along a road stops at the edge as at a gap.
#pragma once

#include <cstdint>

namespace Game {

struct BoardCells {
    std::uint16_t* cells = nullptr;
    int columns = 0;
    int rows = 0;

    bool Valid() const { return cells != nullptr && columns > 0 && rows > 0; }
    bool Inside(int column, int row) const {
        return column >= 0 && row >= 0 && column < columns && row < rows;
    }
    int At(int column, int row) const { return Inside(column, row) ? cells[Index(column, row)] : 0; }
    void Set(int column, int row, std::uint16_t kind) const {
        if (Inside(column, row)) cells[Index(column, row)] = kind;
    }
    int Index(int column, int row) const { return row * columns + column; }
};

} // namespace Game
