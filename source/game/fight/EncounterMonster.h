// The monster a player meets on the square under it (Game::CurrentSquareKind).
#pragma once

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game {

// ChooseEncounterMonster of game/rules/EncounterTables.h on Game::CurrentSquareKind; -1 when the
// (area or map, kind) pair has no row: no fight.
int ChooseEncounterMonster(const GameWork::Param& fighter, const GameWork::PlayerParam& player);

} // namespace Game
