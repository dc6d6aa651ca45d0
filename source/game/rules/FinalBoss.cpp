#include "game/rules/FinalBoss.h"

namespace Game {

void BuildDeusStats() {}

void SetupDeus() {}

} // namespace Game
