// The fighter, money and treasure services of the board scripts. The rules themselves are pure
// functions over the records (game/rules); this adds what reads the running game: DamageFighter
// with the battle flag, the loaded map and the achievements.
#pragma once

#include "game/rules/FieldFormulas.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "game/rules/Treasures.h"

namespace Game {

// DamageFighter of the rules in the running game: a battle runs while Game::BattleActive is set,
// the revival point keeps the map while Game::LoadedMapId is the castle, and a heavy hit unlocks
// the achievement for the attacker when it is a human of this machine.
int DamageFighter(int target, int attacker, int damage, bool countHeavyHit);

} // namespace Game
