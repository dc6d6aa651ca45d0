// The mark passes of the board sprites: the flag marks beside the pieces of players holding flag
// kinds 0-3, and the battle marks of players in a battle.
#pragma once

namespace QXFramework {
class Behaviour;
}

namespace Game {

// Sprite ids 46-49 (one per flag kind) beside the holder's piece with draw offsets x 24, -24, 48,
// -48 in the order of the player's flags; a later player with the same flag takes the mark over.
void ShowFlagMarks(QXFramework::Behaviour& behaviour);
// Sprite ids 111-114 on the squares of players in a battle on the shown map, hiding the monsters
// there; the battle values of the others on the shown map are reset.
void ShowBattleMarks(QXFramework::Behaviour& behaviour);

} // namespace Game
