/*
 * Defines the battle's shared presentation mode, which starts at 1.
 */
#include "battle/standins/BattleEffects.h"

namespace Battle {

std::int32_t BattlePresentationMode = 1;

} // namespace Battle
