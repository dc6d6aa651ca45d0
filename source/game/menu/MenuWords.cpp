/*
 * Defines the shared words once for the whole program, all starting at zero or empty; whoever uses
 * a word must set or clear it.
 */
#include "game/menu/MenuWords.h"

namespace Game {

std::int32_t MoveLimit = 0;
std::int32_t ItemUsedThisTurn = 0;
std::array<std::int32_t, 2> CpuUsePoints{};
std::vector<int> DisabledRows;
std::vector<int> BattleEntry;
std::int32_t PlayerStatusResult = 0;
std::int32_t GoodsTurnOver = 0;
std::int32_t GirlsResult = 0;
std::int32_t SettingResult = 0;
std::int32_t DevilEventResult = 0;
std::int32_t GoodsUseState = 0;
std::int32_t CpuTurnCommand = 0;
std::int32_t EventWork = 0;

} // namespace Game
