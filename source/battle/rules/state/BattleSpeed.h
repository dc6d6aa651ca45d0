// The speed rule of the battle over the game's SpeedSetting. Bit 8 set: fast mode, the low byte is
// the factor; bit 8 clear: the frame loop updates the mode every n-th frame.
#pragma once

#include <cstdint>

namespace Battle {

// A battle's own setting, the board's event battles' and the magic effects'.
inline constexpr std::int32_t kBattleSpeed = 0x102;
inline constexpr std::int32_t kEventBattleSpeed = 0x101;
inline constexpr std::int32_t kEffectSpeed = 0x103;

// t divided by the fast-mode factor (float division); t unchanged outside fast mode.
float SpeedDivide(float t);
// The same with integer division truncating toward zero.
int SpeedDivideInt(int t);
// step times the fast-mode factor; step unchanged outside fast mode.
int SpeedScale(int step);
// 1 in fast mode, else the whole speed setting.
int FrameDivisor();
// 10 in fast mode, else 10 divided by the whole speed setting (truncated): the short colour fades
// of the aftermath and the effects.
int SpeedScaledWait10();
// Writes the speed setting and the model speed factor with it (2 with 0x102, 3 with 0x103, 1 with
// 4; otherwise the low byte in fast mode, else 1).
void SetBattleSpeed(std::int32_t value);
// Where SetBattleSpeed also sends the model speed factor: the battle points it at the model layer's
// animation time unit (the rules know no models). Null: nowhere.
void SetModelSpeedSink(void (*sink)(std::uint32_t));

} // namespace Battle
