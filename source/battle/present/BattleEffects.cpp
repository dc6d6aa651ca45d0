/*
 * Defines the presentation mode shared across the battle, initially 1.
 */
#include "battle/present/BattleEffects.h"

namespace Battle {

std::int32_t BattlePresentationMode = 1;

} // namespace Battle
