#include "game/mode/BattleState.h"

namespace Game {

std::uint8_t BattleActive = 0;

} // namespace Game
