// The reasons a league partner cannot come to a battle, as texts, in the order they are tested.
#pragma once

#include "foundation/text/GameText.h"

#include <array>

namespace Battle {

// Dead, asleep, afraid, paralyzed, a wanted fugitive, drunk, controlled by another fighter, having
// surrendered, taken away.
inline constexpr std::array<TextID, 9> LeagueRefusalTexts = {309, 310, 311, 312, 313, 314, 315, 316, 317};

} // namespace Battle
