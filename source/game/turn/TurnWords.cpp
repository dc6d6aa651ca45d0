/*
 * Defines the turn's words, zero at program start; ForcedRouletteValues is a reference to
 * presetWheels and has no storage itself.
 */
#include "game/turn/TurnWords.h"

#include "gamework/cpu/CpuWork.h"

namespace Game {

std::int32_t TurnOutcome = 0;
std::int32_t MasuResult = 0;
std::int32_t RouletteResult = 0;
std::int32_t LuckyRollFlag = 0;
std::array<std::int32_t, 5>& ForcedRouletteValues = GameWork::CpuWorkBlock.presetWheels;
std::int32_t EndCheckResult = 0;
std::int32_t EndAtPlannedWeek = 0;

} // namespace Game
