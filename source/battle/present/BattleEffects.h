// The battle scene's settings that the board's event battles put back between fights: the
// presentation mode. Clearing the effect work, light and camera is Battle::ResetBattleEffects of the
// presentation.
#pragma once

#include "battle/present/BattleWorks.h"

#include <cstdint>

namespace Battle {

// The battle's presentation mode; 1 between the fights of an event battle.
extern std::int32_t BattlePresentationMode;

} // namespace Battle
