/*
 * Defines the values that battle phases share and the reset that clears them between battles.
 */
#include "battle/rules/state/BattleGlobals.h"

namespace Battle {

std::int32_t EndCode = 0;
std::int32_t SurrenderFlag = 0;
std::uint8_t SkipFlag = 0;
std::uint8_t BattleResult = 0;
std::int32_t ChosenOpponent = 0;
std::int32_t BattleBgm = 0;
std::int32_t AttackEffectId = -1;
std::int32_t ModelSpeedFactor = 1;
std::uint8_t StatusResisted = 0;
std::int32_t EventSheepActive = 0;

// BattleBgm, ModelSpeedFactor and EventSheepActive are not touched here and keep their values
// across battles.
void ResetBattleGlobals() {
    EndCode = 0;
    SurrenderFlag = 0;
    SkipFlag = 0;
    BattleResult = 0;
    ChosenOpponent = 0;
    AttackEffectId = -1;
    StatusResisted = 0;
}

} // namespace Battle
