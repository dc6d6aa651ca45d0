// The single values that carry the result of one battle phase to the next. The speed setting is
// the game's SpeedSetting; the battle-running flag is Game::BattleActive; the board's copy of the
// result byte is Battle::BossDefeatFlag.
#pragma once

#include <cstdint>

namespace Battle {

// 0 the battle goes on; 1 the defender has 0 HP; 2 the defending side surrendered; 3 the acting
// side escaped (also the code of a battle that the permission phase skipped).
extern std::int32_t EndCode;
// 2 when the defending side's surrender succeeded in the current action, else 0.
extern std::int32_t SurrenderFlag;
// Not 0: no fight takes place.
extern std::uint8_t SkipFlag;
// Set by the end sequence: 1 when a ranked monster was beaten or surrendered.
extern std::uint8_t BattleResult;
// Position in the participant list (1 to count-1) of the chosen opponent.
extern std::int32_t ChosenOpponent;
// The battle's background music number.
extern std::int32_t BattleBgm;
// Effect id of the current attacker's weapon or monster attack; -1 none.
extern std::int32_t AttackEffectId;
// Animation frames a model advances per update; written with the speed setting.
extern std::int32_t ModelSpeedFactor;
// 1 when the last resistance step resisted the status.
extern std::uint8_t StatusResisted;
// Not 0 while board event 41 runs its sequence: its battles close without an aftermath. Written by
// the event, not reset between battles.
extern std::int32_t EventSheepActive;

// The single globals to their values between battles (all 0, the attack-effect id -1).
void ResetBattleGlobals();

} // namespace Battle
