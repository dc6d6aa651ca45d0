// Board services the square dispatch and its battles share: hiding the board's objects, the turn
// indicator's mark, and handing the pad and the game flags to the player whose fight runs.
#pragma once

namespace Game {

class GameBehaviour;

// Unless keep, hides every object of the behaviour's Main but the flash; then refreshes every
// player's piece state.
void HideBoardObjects(GameBehaviour& behaviour, int keep);
// Marks player p on the turn indicator (through the character p stands for).
void MarkTurnPlayer(int player);
// Routes the game pad to player p (its pad slot, 5 without one; computer input by its `com`).
void PointPadAt(int player);
// Resets the game flags and sets the acting bit of p and bit 0x20.
void SetFightFlags(int player);
// Runs board event n on the behaviour's stack at once; true while it runs.
bool RunBoardEvent(GameBehaviour& behaviour, int number);

} // namespace Game
