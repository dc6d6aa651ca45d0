// The blockades that close roads of a board map while the story stands at a stage: kind 0 a
// barrier on the cell (x, y), kind 1 the overlay that closes the square (x, y).
#pragma once

#include <array>

namespace Game {

struct StoryBlockade {
    int map, story, x, y, kind;
};

inline constexpr std::array<StoryBlockade, 13> StoryBlockadeTable{{
    {0, 1, 45, 63, 0},
    {4, 1, 23, 5, 1},
    {7, 2, 18, 32, 0},
    {0, 3, 90, 88, 0},
    {0, 3, 32, 86, 0},
    {0, 4, 49, 35, 0},
    {0, 4, 32, 86, 0},
    {0, 5, 44, 15, 0},
    {0, 5, 92, 26, 0},
    {0, 5, 32, 86, 0},
    {0, 6, 92, 26, 0},
    {0, 7, 113, 47, 0},
    {0, 8, 75, 108, 0},
}};

} // namespace Game
