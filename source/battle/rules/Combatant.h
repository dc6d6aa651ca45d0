// What the damage, hit and weapon rules read of the fighter in one battle slot: its parameters, whether
// it is a player character (with its equipment) or a monster (with the weak types of its monster
// row). The battle fills one from a slot; the rules change the Param it points to (AT raises, the
// miss counter).
#pragma once

#include "foundation/records/Param.h"

namespace Battle {

struct Combatant {
    GameWork::Param* param = nullptr;
    // A player character (slot kind 1); otherwise a monster or other enemy record.
    bool player = false;
    // The player's equipped weapon and shield ids; 0 for a monster.
    int weapon = 0;
    int shield = 0;
    // The weapon type (0-7) of the player's weapon.
    int weaponType = 0;
    // The monster row's weak type (0-8) and magic weak type (0-6); -1 for a player character.
    int weakType = -1;
    int magicWeakType = -1;
    // The monster row (Param type) of a monster; -1 for a player character.
    int monsterRow = -1;
};

} // namespace Battle
