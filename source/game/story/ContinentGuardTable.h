// The guard monsters of each continent's villages when the villain takes them: one monster row
// per village of the continent, each drawn at most once per continent.
#pragma once

#include <array>
#include <cstdint>

namespace Game {

struct ContinentGuards {
    int villages;
    std::array<std::int16_t, 8> types;
};

// Continents 0-8: the number of villages and the monster rows their guards may be.
inline constexpr std::array<ContinentGuards, 9> ContinentGuardTable = {{
    {8, {200, 201, 202, 203, 205, 206, 215, 232}},
    {5, {208, 210, 214, 216, 217}},
    {6, {207, 211, 220, 221, 223, 233}},
    {7, {212, 213, 218, 224, 229, 234, 235}},
    {6, {219, 227, 228, 239, 241, 250}},
    {5, {204, 226, 230, 247, 252}},
    {6, {209, 222, 225, 231, 238, 251}},
    {5, {236, 240, 246, 248, 253}},
    {6, {237, 242, 243, 244, 245, 249}},
}};

} // namespace Game
