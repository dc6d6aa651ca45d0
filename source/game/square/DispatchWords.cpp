/*
 * Both words start at 0: no trap death, no boss.
 */
#include "game/square/DispatchWords.h"

namespace Game {

std::int32_t TrapResult = 0;
std::int32_t StoryBossPresent = 0;

} // namespace Game
