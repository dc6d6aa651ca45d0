/*
 * Passes the board's current square kind to the three-argument encounter lookup and returns its
 * answer unchanged.
 */
#include "game/fight/EncounterMonster.h"

#include "game/map/BoardMap.h"
#include "game/rules/EncounterTables.h"

namespace Game {

int ChooseEncounterMonster(const GameWork::Param& fighter, const GameWork::PlayerParam& player) {
    return ChooseEncounterMonster(fighter, player, CurrentSquareKind);
}

} // namespace Game
