// The board's battle marks: which players share a square with an opponent.
#include "game/script/GameBehaviour.h"

namespace Game {

void GameBehaviour::UpdateBattleMarks(int) {}

} // namespace Game
