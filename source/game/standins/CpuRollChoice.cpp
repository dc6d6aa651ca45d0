#include "game/standins/CpuRollChoice.h"

namespace Game {

std::int32_t CpuRollChoice = 0;

} // namespace Game
