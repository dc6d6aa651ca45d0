// The area borders of the main board (map 0): a piece that passes the cell (x, y) moves between
// areas a and b.
#pragma once

#include <array>

namespace Game {

struct AreaBorder {
    int x, y, a, b;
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

} // namespace Game
