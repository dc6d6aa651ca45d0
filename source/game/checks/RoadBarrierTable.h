// The barriers that open on the road to the next area, by the area just left: the pole at (column,
// row) on map, which is the pole-th story blockade of that area on that map. An area may open
// more than one; they open in table order.
#pragma once

#include <array>

namespace Game {

struct RoadBarrier {
    int area, column, row, map, pole;
};

inline constexpr std::array<RoadBarrier, 9> RoadBarrierTable{{
    {1, 45, 63, 0, 0},
    {2, 18, 32, 7, 0},
    {3, 90, 88, 0, 0},
    {4, 49, 35, 0, 0},
    {5, 44, 15, 0, 0},
    {5, 32, 86, 0, 2},
    {6, 92, 26, 0, 0},
    {7, 113, 47, 0, 0},
    {8, 75, 108, 0, 0},
}};

} // namespace Game
