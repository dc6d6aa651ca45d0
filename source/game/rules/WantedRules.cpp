/*
 * Computes a clamped bounty and a counter of 5 to 7, and writes such values into a player's
 * record.
 */
#include "game/rules/WantedRules.h"

#include "foundation/records/PlayerParam.h"

#include <algorithm>

namespace Game {

int WantedBounty(std::int64_t base, int factor) {
    const std::int64_t bounty = base * factor;
    return static_cast<int>(std::clamp<std::int64_t>(bounty, 0, kBountyLimit));
}

int WantedStatus(std::uint32_t draw) {
    return 5 + static_cast<int>(draw % 3);
}

void PostWanted(GameWork::PlayerParam& wanted, int bounty, int counter) {
    wanted.prize = bounty;
    wanted.p.status[kWantedStatusSlot] = counter;
    // The record only rises: a bounty of 200 after one of 500 leaves max_prize at 500.
    if (wanted.max_prize < wanted.prize) wanted.max_prize = wanted.prize;
    ++wanted.crime;
}

} // namespace Game
