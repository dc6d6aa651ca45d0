/*
 * Counts the player's icons afresh on each call and returns the offset for that count.
 */
#include "game/sprites/StatusIconOffset.h"

#include "game/sprites/CoEntryStatusObject.h"

namespace Game {

std::pair<std::int32_t, std::int32_t> GetStatusIconOffset(int player, int order) {
    return CoEntryStatusObject::IconOffset(CoEntryStatusObject::IconCount(player), order);
}

} // namespace Game
