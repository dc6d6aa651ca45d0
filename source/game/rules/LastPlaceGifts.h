// What the guide gives a player in last place: money while it is broke or has goods to sell, else
// the equipment it lacks of the area's gift row, else a point on every base stat.
#pragma once

#include "foundation/text/GameText.h"

#include <array>

namespace GameWork {
class PlayerParam;
}

namespace Game {

// By area (`TURN` `story` 0-10): the weapon, armour and shield ids given.
inline constexpr std::array<std::array<int, 3>, 11> LastPlaceGiftTable{{
    {1, 1, 1},
    {2, 2, 2},
    {5, 5, 4},
    {8, 8, 6},
    {12, 10, 8},
    {15, 14, 9},
    {18, 17, 11},
    {22, 18, 14},
    {26, 21, 15},
    {31, 23, 16},
    {31, 23, 16},
}};

struct LastPlaceGift {
    TextID text = 0;
    // The money given, or the name text of the equipment given (0 for the stats).
    int amount = 0;
    TextID name = 0;
};

// Gives player (fighter 0-3) its gift and recomputes what the gift changes: week x 1000 G (kept
// within nine digits either way) for the whole ranking, equipment and stats for the player.
LastPlaceGift GiveLastPlaceGift(int player);

} // namespace Game
