// Where the continents stand on the warp maps ("/Field/Warp/WARP0n_00.mpd" and its overlay
// "_01.mpd"). The scenes show the overlay from layout (-8, 0) and the map from (0, 16), a point p of
// the picture (in layout units) at the screen's 160 + 3 (p - x) across and 3 (p - y) down, so cell
// (i, j) of the overlay's 16-unit grid lies on the screen at (184 + 48 i, 48 j) and on the map from
// layout (16 i + 8, 16 j + 16). The overlay is drawn a pixel to a layout unit, the map three pixels
// to a unit. The islands stand where the continent list (from screen x 760) and the message
// window (from y 480) leave the map free: overlay columns 0-11 and rows 1-9, three by
// three islands of 3 x 2 cells with a cell of sea between them (two by two islands of 5 x 3 cells
// on the four-continent map). Each continent's name stands on the sea under its island, where the
// overlay is clear: the scenes shade every continent but the one they light, and the names of the
// shaded ones stay readable beside them.
#pragma once

namespace DataGen::WarpMap {

// 27 columns, 1296 screen pixels: wider than the screen, so that neither layer shows a part twice.
constexpr int kColumns = 27, kRows = 15, kCell = 16;

// The continent under overlay cell (i, j), -1 for the sea.
constexpr int ContinentAt(int i, int j, int continents) {
    const bool nine = continents > 4;
    const int across = nine ? 3 : 2, pitchX = nine ? 4 : 6, pitchY = nine ? 3 : 4;
    if (i < 0 || j < 1) return -1;
    const int gx = i / pitchX, gy = (j - 1) / pitchY;
    if (gx >= across || gy >= across) return -1;
    if (i % pitchX == pitchX - 1 || (j - 1) % pitchY == pitchY - 1) return -1;
    const int c = gy * across + gx;
    return c < continents ? c : -1;
}

// A continent's island in overlay cells: its first column and row and how many of each.
struct Island {
    int column, row, columns, rows;
};
constexpr Island IslandOf(int continent, int continents) {
    const bool nine = continents > 4;
    const int across = nine ? 3 : 2, pitchX = nine ? 4 : 6, pitchY = nine ? 3 : 4;
    return {(continent % across) * pitchX, 1 + (continent / across) * pitchY, pitchX - 1, pitchY - 1};
}

// The island on the screen, in pixels.
struct ScreenBox {
    int x, y, width, height;
};
constexpr ScreenBox OnScreen(const Island& island) {
    return {184 + 48 * island.column, 48 * island.row, 48 * island.columns, 48 * island.rows};
}

// Where a continent's name stands on the screen: the row of sea under its island, from the middle of
// the sea column on its left to the middle of the one on its right.
constexpr ScreenBox NameOnScreen(int continent, int continents) {
    const Island island = IslandOf(continent, continents);
    return {184 + 48 * island.column - 24, 48 * (island.row + island.rows), 48 * (island.columns + 1), 48};
}

} // namespace DataGen::WarpMap
