// The motion groups of the fighters that the direction scripts play their animation steps in: a
// player-model fighter of class type t has the player model t; a monster row has the enemy or boss
// model the monster-model loader reads for it, or none (the filler rows). A model's motion group is
// its action slot, built from the model's motion list as the model builds it.
#pragma once

namespace Battle {

// The number of motions in motion group `group` of class type 0-8's player model (0 when it has
// none, or outside the table).
int ClassMotionCount(int type, int group);
// The same for monster row 0-255's model; -1 when the row has no model.
int MonsterMotionCount(int row, int group);
// Monster rows whose model holds a thrown object (bullets and arrows).
bool MonsterThrows(int row);

} // namespace Battle
