// What follows an action's blow in its direction: the magic influence (a spell's side effect, or
// the defender's defence magic in return), the after-action influences of physical blows, the
// Nitroglycerin check, and the restoration or defeat of the defender. Each launcher pushes its
// sequence on the behaviour's coroutine stack and runs its first step at once; the bool ones return
// true while it still runs, and the caller yields until the stack is back to it. The behaviour must
// be a Game::GameBehaviour (the battle behaviour); the sequences read the battle state and write
// Battle::Direction.restoreCode.
#pragma once

#include "battle/rules/state/BT_C.h"
#include "battle/rules/state/PL_ODER.h"
#include "framework/script/Behaviour.h"

namespace Battle::Influence {

using Ptr = QXFramework::Behaviour::Ptr;

// After a spell: a target that answered with magic defence (command 0) gets its defence magic's
// effect, unless the spell's damage already decided its fate (restoreCode not 0); any other target
// suffers the caster side's attack magic's side effect.
bool SetMgcInfluence(const Ptr& behaviour, int casterSlot, int targetSlot, BT_C targetCommand, int damage);
// The side effect of attack magic attackMagic from the caster on the target; nothing for a spell
// that missed (damage -1).
bool AtkMgcInflnc(const Ptr& behaviour, int casterSlot, int targetSlot, int attackMagic, int damage);
// What a landed physical blow does besides its damage (strikes, money and status weapons,
// breakages, the monster's sickness, the Toy Shield).
bool SetEtcInfluence(const Ptr& behaviour, PL_ODER* action, int damage, BT_C actingCommand);
// A struck player character carrying Nitroglycerin may blow up with it.
bool NitroCheck(const Ptr& behaviour, BT_C attackerCommand, int defenderSlot, int attackerSlot, int damage);
// A fighter revived by an item (restore code 2, 3 or 4): the revival sequence.
void RstrtnDirection(const Ptr& behaviour, int slot, int restoreCode);
// A fallen fighter: a player character's defeat sequence, or a monster bursting.
bool DeadDirection(const Ptr& behaviour, int slot);
// A fallen monster: its last words and its end.
void DeadMonster(const Ptr& behaviour, int slot);

} // namespace Battle::Influence
