#include "game/standins/BossInResult.h"

namespace Game {

std::int32_t BossInResult = 0;

} // namespace Game
