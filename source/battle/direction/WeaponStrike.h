// The hand-over of the magics that end in a weapon strike (Teleport, Mirror Image, Berserk). Their
// scenes write no impact: they ready the caster and store its attack script in ActionAttackMotion.
// The caster's wait for the magic's impact (wait code 8011) is released once the scene in control
// record 1 has ended; the caster then plays the stored attack script, whose blow the target's
// script takes as the magic's hit (the damage computed for the magic lands there, and a defence
// magic answers it), and its cast script goes on from the wait as the wait itself would have.
#pragma once

#include "battle/script/DirectionScript.h"

namespace Battle {

// Magic rows 20, 21 and 23.
bool EndsInWeaponStrike(int magic);

// Readies slot's weapon attack for a strike scene: animation set 0 (base 12) with the attack kind as
// the motion group; returns the slot's attack script (GetSlotAttackMotion).
const ScriptWord* ReadyWeaponAttack(int slot);

// Where a cast script goes on from its wait for the magic's impact: past the wait, or into the
// stance script when the other slot's side answered with magic defence (its defence magic's blow
// is then taken there).
const ScriptWord* AfterMagicImpact(int other, const ScriptWord* wait);

// Wait code 8011 of slot self at p: when control record 1 has ended a weapon-strike scene of
// self's, p moves to the stored attack script (or, with none stored, on as after the impact) and
// the result is true; otherwise false and p is left alone.
bool ReleaseForWeaponStrike(int self, int other, const ScriptWord*& p);

// Slot self's script stands on its end code after a weapon strike: p moves on from the cast
// script's wait, or back to the end for a mirrored strike (true). While the other slot still takes the blow as a magic hit (hit phase 2 or
// 3 against magic defence) the end holds (false).
bool ResumeAfterWeaponStrike(int self, int other, const ScriptWord*& p);

// Slot self's script has ended (p on its end code) while the defence magic Bounce plays a
// weapon-strike scene back from self's side: once that scene has ended, p moves to self's stored
// attack script, at whose end the script ends again (true). False otherwise, p left alone.
bool TakeUpMirroredWeaponStrike(int self, const ScriptWord*& p);

// Whether slot's script goes on after a weapon strike once it stands on its end code.
bool WeaponStrikePending(int slot);
// No weapon strike in the action (at its start and end).
void ClearWeaponStrike();

} // namespace Battle
