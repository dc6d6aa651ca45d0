// Which pose and direction script a slot's command brings: from its class for a fighter with the
// player-model flag, from its monster row otherwise. An empty monster entry falls back to the
// first monster row's script of that entry, so that an action that is carried out is always
// shown (and its damage applied by the direction).
#pragma once

#include "battle/script/DirectionScript.h"

namespace Battle {

// The class type (player-model slot) or the monster row of the slot's fighter.
int SlotScriptType(int slot);

void CastMotion(int slot, int& pose, const ScriptWord*& script);
void FinisherMotion(int slot, int& pose, const ScriptWord*& script);
void SkillMotion(int slot, int& pose, const ScriptWord*& script);
void SelfBlowMotion(int slot, int& pose, const ScriptWord*& script);
void CounterMotion(int slot, int& pose, const ScriptWord*& script);

} // namespace Battle
