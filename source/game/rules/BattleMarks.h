// The battle marks of the board: which players share a square with an opponent, so that the turn
// cycle starts a battle for them.
#pragma once

#include "game/rules/BoardCells.h"

namespace Game {

// A player is on the board when its status slots 0, 23 and 27 are 0 and the UFO has not taken it.
bool PresentOnBoard(int player);

// On the board map loadedMap with its cells: clears every enemy entry with hp 0 that is not
// marked dead, and each boss entry 55-58 that no present non-devil player (other than excluded)
// stands with; then sets every player's `battle`: 1 when a present player other than excluded, on
// the loaded map and on a battle square, finds an opponent there (Game::CollectTargets). The
// excluded player (-1 none) is met by nobody while the marks are set. Keeps the current player;
// moves Game::BoardCursor; leaves Game::TargetList with the current player's opponents when that
// player is marked.
void MarkBattles(const BoardCells& board, int loadedMap, int excluded);

} // namespace Game
