// Where a player's status icon stands beside its piece, for effects placed at the icons.
#pragma once

#include <cstdint>
#include <utility>

namespace Game {

// The offset (x, y) from the piece of the player's icon of the given order (0 the leftmost), by the
// number of status icons the player shows now (its set status entries 2-9). (0, 0) for an order the
// player shows no icon for, or a player outside the game.
std::pair<std::int32_t, std::int32_t> GetStatusIconOffset(int player, int order);

} // namespace Game
