// The model loaders of the battle slots (PlayerL0, PlayerR0, PlayerL1, PlayerR1): a player
// character's body with its weapon, shield and (class 3 in a main slot) the counter-pose doll, or a
// monster's body with its extra models. The thread reads the files; the game thread makes the
// models and writes the slot's FighterModelRecord when the slot's loader is polled finished.
#pragma once

#include "battle/rules/state/SlotRules.h"

#include <cstdint>

namespace Battle {

// Which model list a monster's model is in: kind 2 enemy or 3 boss with its index in that list, and
// the extra model data numbers some of them hold (-1 none); kind 0 for a monster without a model.
struct MonsterModel {
    std::int32_t kind = 0;
    std::int32_t index = -1;
    std::int32_t heldModel = -1;
};
MonsterModel MonsterModelOf(int monster);

// The player-model loader of slot 0-3 for a class, with the weapon and shield numbers it holds.
void StartPlayerModelRead(int slot, int characterClass, unsigned weapon, unsigned shield);
// The monster-model loader of slot 0-3.
void StartMonsterModelRead(int slot, int monster);
// The loader of a slot that InitBattleSlot has filled: the player model with the slot's weapon and
// shield (the player's equipment for a player, the transformed monster's battle equipment else), or
// the monster model.
void StartSlotModelRead(int slot, const SlotModelRequest& request);

} // namespace Battle
