// The compositions of a new game that the player-count screen offers, per play mode (0 on this
// machine, 1 online): their label and help texts, icons and counts, their places on the two-row
// grid with its window sizes per language, and how the cursor walks the grid.
#pragma once

#include "foundation/text/GameText.h"

#include <array>

namespace Title::CompositionTable {

constexpr int kMaxEntries = 8;

struct Composition {
    TextID label;
    TextID help;
    int humans;
    int total;
    int localHumans;
    int guests;
    int iconSprite;
    int iconSequence;
};

// Window width (in cells of 24 pixels) and x offset of a label window, layout units.
struct Frame {
    int width;
    int offset;
};

struct Cell {
    int column, row;
    bool operator==(const Cell&) const = default;
};

// Compositions in the upper and the lower row of a play mode ({3, 4} local, {4, 4} online).
int RowLength(int mode, int row);
int Count(int mode);
const Composition& At(int mode, int index);
Frame FrameOf(int language, int mode, int index);

int IndexOf(int mode, Cell cell);
Cell CellOf(int mode, int index);
// The layout position of a grid cell.
int ColumnX(int column);
int RowY(int row);

// One frame's cursor step from the repeated direction buttons (0x1 up, 0x2 down, 0x4 left,
// 0x8 right): up or down toggles the row (the column clamped to the new row), else left or right
// move along the row with wrap-around.
Cell Move(int mode, Cell cell, unsigned directions);

} // namespace Title::CompositionTable
