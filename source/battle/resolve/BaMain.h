// The presentation of one blow: the offence announcement (and the weapon's light when the action
// left an effect code), the defence announcement, then the direction of the action, which applies
// the damage. An action of nothing shows only its announcement.
#pragma once

#include "battle/rules/state/PL_ODER.h"
#include "framework/script/Behaviour.h"

#include <memory>

namespace Battle {

// The running action as BaMain was given it, read by the direction.
extern PL_ODER CurrentAction;
extern int CurrentDamage;

// Stores the current action and pushes Battle::CoBaMain on the behaviour's stack; the caller yields
// until it has ended. Returns true.
bool BaMain(QXFramework::Behaviour& behaviour, const PL_ODER& action, int damage);

// The direction of one action (the blow shown and its damage applied, then the influences, the
// nitro check and the restoration or defeat). Made by the direction's own code.
std::shared_ptr<QXFramework::Behaviour::Co> MakeDirection(PL_ODER* action, int damage);

} // namespace Battle
