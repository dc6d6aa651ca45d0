// Whether the square under the board cursor suits what the acting player picked it for: the jump
// modes of the goods and spells that choose a square or a fighter with the free cursor.
#pragma once

#include "game/rules/BoardCells.h"

#include <cstdint>

namespace Game {

// The answer for jump mode 0-6 on Game::BoardCursor of the map loadedMap (board its cells), for the
// acting player: -1 the square is refused, else the mode's answer (0, a player number or a fighter
// number). Modes: 0 the castle square or a village of the acting player; 1 a landing square with a
// village of owner below 5; 2 another player standing there (the first that qualifies); 3 a
// landing square with a village of owner below 6; 4 a landing square; 5 the first fighter
// Game::CollectTargets (6, 1) finds; 6 a landing square without a rock. Any other mode: -1.
// matchedArea is what the landing test leaves (Game::CheckLandingSquareOn).
int JumpCheckOn(const BoardCells& board, int mode, int loadedMap, int acting, std::int32_t& matchedArea);

} // namespace Game
