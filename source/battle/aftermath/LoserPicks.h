// Random picks among what the player of a battle slot holds, with the game's random generator so
// that online machines pick the same: one draw when there is a candidate, none otherwise.
#pragma once

namespace Battle {

// One village (0-53) the slot's fighter owns; -1 none.
int PickLoserVillage(int slot);
// One treasure id (0-99) of which the slot's player holds at least one (the flag bit 0x80 does not
// count); -1 none.
int PickLoserTreasure(int slot);

} // namespace Battle
