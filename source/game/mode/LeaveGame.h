// Leaving the board game, and routing the pad to the acting fighter.
#pragma once

class Gamepad;

namespace Game {

// Leaves the board game: 0 the logo (after the ending; no fade-in), 1 the title, 2 the soft reset;
// any other target only clears the board's input state.
void LeaveGame(int target);

// Routes the pad to the fighter the game record's current player names: a player's pad slot, with
// the computer flag when it is computer-run (`com`, or status 28 = 1); a fighter that status 29
// puts under a player's control takes that player's pad and flag. A player without a pad gets pad 5
// (none); an enemy fighter under nobody's control acts through pad 5 as computer input.
Gamepad& SelectActingPad();

} // namespace Game
