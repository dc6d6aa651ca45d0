// The kind of the square under the acting player, which the board's scenes read.
// Stand-in until the board map services land: a plain word that the refresh leaves as it is, so a
// test sets the kind it needs.
#pragma once

#include <cstdint>

namespace Game {

class GameBehaviour;

extern std::int32_t CurrentSquareKind;
// Refreshes CurrentSquareKind from the board map under the acting player.
void UpdateCurrentSquareKind(GameBehaviour& behaviour);

} // namespace Game
