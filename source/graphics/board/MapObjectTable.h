// The objects placed on each board map: village signboards (kind 1; x, y are the village's square,
// the i-th such entry belongs to village i) and decorations (kinds 0 and 2-12). The anime number
// names a sprite set (anime / 16) and a sequence (anime % 16).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace QX2D {

struct MapObjectEntry {
    std::int32_t kind, anime, x, y;
};

// The squares {x, y} of the 54 villages of the main board, village i at row i (square kind
// 120 + i); the village signboards stand on them.
inline constexpr std::array<std::array<std::int32_t, 2>, 54> kVillageSquares{{
    {59, 53},  {77, 53},   {48, 63},  {53, 68},  {70, 69},  {49, 74},  {63, 71},  {73, 74},  {31, 36},
    {39, 49},  {40, 57},   {28, 61},  {30, 71},  {31, 89},  {48, 82},  {55, 92},  {66, 85},  {72, 91},
    {84, 88},  {87, 63},   {100, 51}, {99, 38},  {92, 38},  {74, 38},  {68, 38},  {100, 58}, {44, 24},
    {56, 18},  {50, 12},   {72, 22},  {88, 29},  {93, 11},  {14, 15},  {19, 24},  {20, 30},  {7, 54},
    {7, 67},   {102, 29},  {102, 19}, {101, 13}, {107, 34}, {116, 26}, {109, 40}, {113, 67}, {120, 79},
    {106, 96}, {113, 110}, {96, 103}, {62, 117}, {52, 104}, {42, 116}, {26, 117}, {29, 98},  {9, 90},
}};

// The entries of a map kind 0-33, without the end entry; empty for other kinds.
const std::vector<MapObjectEntry>& MapObjectTable(std::int32_t mapKind);

} // namespace QX2D
