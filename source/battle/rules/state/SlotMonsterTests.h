// Monster tests over the fighter of a slot, used by the action rules, the command plates and the
// aftermath, and the base height of a slot's model.
#pragma once

#include <cstdint>

namespace Battle {

// The monster row that slips away from a battle.
inline constexpr int kSlipAwayMonsterRow = 175;

// True when the slot does not hold a human and its fighter's monster row (param type) is 175.
bool IsSlotMonster175(int slot);
// True when the slot does not hold a human and the enemy record of its fighter has a rank other
// than 0 and 5 (such a monster cannot surrender).
bool IsSlotRankedMonster(int slot);
// The ground under a slot's model in 20.12 fixed point: 0 for a player-character model, otherwise
// minus the monster row's height offset.
std::int32_t SlotBaseHeight(int slot);

} // namespace Battle
