// The squares the story's bosses are put on: by the boss entrance's area dispatch, by area 9's
// flights up its floors and by the two landings on the main board; and the square that area 10's
// entrance shows.
#pragma once

#include <array>

namespace Game {

struct BossSquare {
    int map, column, row;
};

// The area dispatch's square for the boss slot, by story 1-10 (row story - 1). Area 9's row is its
// first floor; BubbleFloorSquareTable holds the floors it flees to.
inline constexpr std::array<BossSquare, 10> AreaBossSquareTable{{
    {4, 23, 7},
    {10, 15, 8},
    {11, 16, 7},
    {15, 13, 19},
    {18, 15, 8},
    {20, 19, 11},
    {23, 17, 6},
    {25, 19, 13},
    {26, 19, 15},
    {33, 10, 5},
}};

// Area 9's floors after the flights of levels 0, 1 and 2 (the last is the top floor, shown by the
// flight itself).
inline constexpr std::array<BossSquare, 3> BubbleFloorSquareTable{{
    {27, 19, 27},
    {28, 11, 8},
    {29, 15, 9},
}};

// The landings of areas 3 and 9 on the main board.
inline constexpr BossSquare PyramidLandingSquare{0, 81, 83};
inline constexpr BossSquare BubbleLandingSquare{0, 10, 103};

// The square area 10's common frame shows, on map 30.
inline constexpr BossSquare HellViewSquare{30, 20, 5};

} // namespace Game
