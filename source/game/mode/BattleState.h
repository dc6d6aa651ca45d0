// Whether a battle scene runs: the battle sets it while it runs and clears it when it ends.
#pragma once

#include <cstdint>

namespace Game {

extern std::uint8_t BattleActive;

} // namespace Game
