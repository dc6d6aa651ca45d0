// The wanted poster's rules, shared by the shops' theft check and raids, the bank robbery and the
// village raid: the bounty with its clamp, the days the wanted mark stays, and the record of a
// player put on a poster.
#pragma once

#include <cstdint>

namespace GameWork {
class PlayerParam;
}

namespace Game {

// The largest bounty.
constexpr int kBountyLimit = 999999999;
// The status slot of the wanted mark.
constexpr int kWantedStatusSlot = 14;

// factor x base, computed in 64 bits and kept within 0 to 999,999,999: an overdrawn card owner
// gives no negative bounty, which would take money from whoever claims it.
int WantedBounty(std::int64_t base, int factor);
// The wanted counter of a new poster: 5, 6 or 7.
int WantedStatus(std::uint32_t draw);
// Puts a player on a poster: the bounty replaces an earlier one, the wanted counter is set, and the
// record bounty and the crime count grow.
void PostWanted(GameWork::PlayerParam& wanted, int bounty, int counter);

} // namespace Game
