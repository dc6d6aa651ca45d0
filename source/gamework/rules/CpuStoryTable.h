// The places a computer player heads for to follow the story: per stage of the story, the map, the
// square kind that leads on (-1: the place (x, y) itself), the place, and the level the player needs.
// The stage key of a game is TURN story + 100 * (TURN event / 10). x = y = -1 stands for the final
// boss's square and x = y = -2 for the hell square; a row with stage key -1 ends the table.
#pragma once

#include <array>

namespace GameWork {

struct CpuStoryRow {
    int stage;
    int map;
    int kind;
    int x;
    int y;
    int level;
};

constexpr int kCpuStoryRows = 49;
constexpr int kStoryAtFinalBoss = -1;
constexpr int kStoryAtHell = -2;

inline constexpr std::array<CpuStoryRow, kCpuStoryRows> CpuStoryTable = {{
    {0, 6, 59, 13, 9, 1},        {1, 0, 180, 47, 53, 5},     {1, 4, -1, 23, 7, 5},
    {2, 0, 225, 35, 73, 11},     {2, 7, 235, 29, 6, 13},     {2, 8, 239, 11, 5, 13},
    {2, 10, -1, 15, 8, 13},      {3, 0, 215, 81, 83, 17},    {3, 5, 217, 20, 14, 18},
    {3, 12, 219, 15, 21, 18},    {3, 11, -1, 16, 7, 18},     {4, 0, 212, 54, 35, 22},
    {4, 13, 213, 11, 5, 22},     {4, 14, 214, 12, 36, 22},   {4, 15, -1, -1, -1, 22},
    {5, 0, 194, 85, 15, 26},     {5, 16, 196, 18, 6, 26},    {5, 17, 198, 9, 6, 26},
    {5, 18, -1, 15, 8, 26},      {6, 0, 251, 10, 63, 30},    {6, 19, 253, 20, 17, 30},
    {6, 19, 249, 23, 5, 30},     {6, 20, -1, 19, 11, 30},    {7, 0, 184, 115, 42, 34},
    {7, 21, 229, 11, 5, 35},     {7, 22, 231, 7, 27, 35},    {7, 22, 233, 30, 9, 35},
    {7, 23, -1, 17, 6, 35},      {8, 0, 204, 80, 108, 38},   {8, 24, 208, 10, 29, 38},
    {8, 25, -1, 19, 13, 38},     {9, 0, 241, 10, 103, 43},   {9, 26, -1, 19, 15, 43},
    {109, 26, 243, 19, 11, 43},  {109, 27, -1, 19, 27, 43},  {209, 27, 244, 19, 25, 43},
    {209, 28, -1, 11, 8, 43},    {309, 28, 247, 11, 6, 43},  {309, 29, -1, 15, 9, 43},
    {10, 0, 192, -2, -2, 45},    {10, 30, 191, 20, 5, 46},   {10, 31, 187, 24, 5, 46},
    {10, 32, 189, 19, 5, 46},    {10, 33, -1, 10, 5, 46},    {110, 0, 251, 10, 63, 30},
    {110, 19, 253, 20, 17, 30},  {110, 19, 249, 23, 5, 30},  {110, 20, -1, 19, 11, 30},
    {-1, 0, 0, 0, 0, 0},
}};

} // namespace GameWork
