// What a won battle brings: the announcement of money just added to a fighter, the girls who move
// from a beaten player to the winner, and a monster's money and drop. Each makes its coroutine,
// starts it on the behaviour's stack and hands it back (null when nothing was started); the caller
// yields until it has finished.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace Battle {

using RewardCo = std::shared_ptr<QXFramework::Behaviour::Co>;

// The caller has already added amount to the slot's money.
RewardCo AddMoney(const QXFramework::Behaviour::Ptr& behaviour, int slot, int amount);
RewardCo GetVillageDaughters(const QXFramework::Behaviour::Ptr& behaviour, int winner, int loser);
// mode 1: the monster was defeated; 2: it surrendered.
RewardCo GetMonsterLost(const QXFramework::Behaviour::Ptr& behaviour, int winner, int monster, int mode);

} // namespace Battle
