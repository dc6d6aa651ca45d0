// What a monster takes from a player it has beaten: one loss, picked at random among what the
// player of the loser slot has to lose, started as a loss sequence of GameWork::Death on the
// behaviour. Each returns true when the caller must yield until the sequence has ended.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

// The player surrendered: one item, one field magic or half the money (at least 1 G).
bool MonsterTakeOnSurrender(const QXFramework::Behaviour::Ptr& behaviour, int loser);
// The player was defeated: three items, three field magic, all the money, a treasure, a village or
// equipment (three items or magic only from a pocket of three or more).
bool MonsterRobDeadPlayer(const QXFramework::Behaviour::Ptr& behaviour, int loser);

} // namespace Battle
