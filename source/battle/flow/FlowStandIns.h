// The rules of one action that the action step calls: the weapon effects, the surrender check, the
// result of the acting side's command and a partner's follow-up blow.
#pragma once

#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/PL_ODER.h"

namespace Battle {

struct Resolution {
    int damage = 0;
    bool escaped = false;
};

// The weapon effects before an action (draws, commands, effect code).
void WeaponEffects(int actingSide, int otherSide);
// The surrender of the defending side; true when it succeeded.
bool ComSurrender(int actingSide, int otherSide);
// The acting side's command against the defending side's; may turn the blow (counter, curse).
Resolution ResolveCommand(PL_ODER& action);
// The follow-up blow of the partner in the action's acting slot against the other side.
int ResolveFollowUp(PL_ODER& action);

} // namespace Battle
