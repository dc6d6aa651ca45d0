// The face sprite of an enemy in the battle's windows, by its rank.
#pragma once

#include <array>

namespace Battle {

struct RankFace {
    int sprite;
    int animation;
};

// The face sprite {sprite entry, animation} by enemy rank 0-6.
inline constexpr std::array<RankFace, 7> RankFaceTable{{
    {3, 9},
    {3, 10},
    {3, 11},
    {4, 0},
    {4, 1},
    {3, 13},
    {4, 2},
}};

} // namespace Battle
