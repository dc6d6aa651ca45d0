// The rules of the mysterious man's parcel: where it is to go, whether an arrival is moved on to
// another village, and the rare treasure it earns. Every draw comes from CRandom.
#pragma once

#include <array>
#include <span>

namespace GameWork {
class VILLAGE;
}

namespace Event::ParcelRules {

// The parcel in the carrier's pocket.
inline constexpr int kParcelItem = 64;
// The rare treasures one of which rewards a delivery.
inline constexpr std::array<int, 3> kRewardTreasures{40, 41, 96};

// Whether a village belongs to one of players players (owner compared unsigned).
bool OwnedByPlayer(const GameWork::VILLAGE& village, int players);

// A destination: the villages owned by a player, in index order, except current; one draw picks
// among them. With no such village nothing is drawn and -1 comes back.
int ChooseDeliveryVillage(std::span<const GameWork::VILLAGE> villages, int players, int current);

// On arrival, with ownedVillages villages owned by players: at least two make one draw, and 1 in 4
// sends the carrier on; fewer make none and the parcel is handed over.
bool DrawRelocation(int ownedVillages);

// The reward of a hand-over: one draw picks one of the three treasures.
int DrawReward();

} // namespace Event::ParcelRules
