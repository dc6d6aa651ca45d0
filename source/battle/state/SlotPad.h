// The pad that controls a battle slot's combatant, read the way the choice phases read it.
#pragma once

#include <cstdint>

namespace Battle {

// The buttons newly pressed this frame (stick merged into the d-pad) on the pad of the player who
// controls the slot's combatant: the player of the slot's fighter, or the one its status entry 29
// names. Without such a player, or for one run by the computer (or drunk, status entry 28 = 1), the
// virtual pad of the computer players. The automatic-input flag is left as it was.
std::uint32_t GetSlotTrigger(int slot);

// The player who controls the slot's combatant, -1 none.
int GetSlotPlayer(int slot);

} // namespace Battle
