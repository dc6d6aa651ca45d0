// The battle scene's settings that the board's event battles put back between fights.
// Stand-in until the battle scene: the words are kept, and clearing the effect work does nothing.
#pragma once

#include <cstdint>

namespace Battle {

// The battle's presentation mode; 1 between the fights of an event battle.
extern std::int32_t BattlePresentationMode;

// Clears the battle scene's effect work, light, camera and lights.
void ResetBattleEffects();

} // namespace Battle
