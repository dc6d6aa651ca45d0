// The damage, hit and spread formulas over the battle state: the fighters come from the battle
// slots, the effect code is the battle state's, and the action record's attacker and defender slots
// are rewritten where a counter or a reflected spell turns the blow around.
#pragma once

#include "battle/rules/Combatant.h"
#include "battle/rules/state/PL_ODER.h"

namespace Battle {

// The fighter of slot 0-3 as the formulas read it: a player character with its equipment, or a
// monster with the weak types of its monster row.
Combatant SlotCombatant(int slot);
// The special skill of the slot's fighter: the class table's for a player-model slot (the class a
// transformed monster has taken), the monster row's otherwise; for Raruzez (row 180) the skill the
// boss scenes drew into the game record (World().ability).
int GetSlotSpecialSkill(int slot);

// A finisher of the attacker slot on the defender slot; against a counter (response 1) the counter
// blow on the finisher's user, with the attacker and defender slots turned around.
int BtCalcStrikeDamage(PL_ODER& order, int response);
int BtCalcAttackDamage(int attackerSlot, int defenderSlot, int response);
// The acting side's attack magic (its union spell when the partner has uses too) from the attacker
// slot on the defender slot; Bounce turns the slots around.
int BtCalcMagicDamage(PL_ODER& order, int response);
// The hit check of slot a on slot b, which chose command c. *shieldSpark: a Mirage Shield dodged.
bool BtHitCheck(int a, int b, int c, bool* shieldSpark = nullptr);
// The Nihilist Sword, the spread with the cap and the Chance Blade, in place.
void BtDamageSpread(int& damage, const PL_ODER& order);
// The Inferno Sword family's chance for the fighter of the slot.
void BtDamageBoost(int slot);

} // namespace Battle
