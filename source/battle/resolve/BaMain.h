// The presentation of one blow: the action's per-frame callbacks, the offence (announcement, the
// weapon's light, pose and direction script), the defence (announcement, pose and script), the
// camera, then the direction of the action, which steps both scripts and applies the damage; last
// the stances come back and the action's effects are reset. An action of nothing shows only its
// announcement.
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
