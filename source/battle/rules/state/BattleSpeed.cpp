/*
 * Derives frame divisors, scaled steps and waits from the shared SpeedSetting. The helpers read
 * the setting at each call, so a change through SetBattleSpeed shows at once; that call also
 * updates ModelSpeedFactor and passes it to the sink, if one is registered.
 */
#include "battle/rules/state/BattleSpeed.h"

#include "battle/rules/state/BattleGlobals.h"
#include "foundation/core/GameGlobals.h"

namespace Battle {

namespace BattleSpeedLocal {

constexpr std::int32_t kFastMode = 0x100;
void (*g_modelSpeedSink)(std::uint32_t) = nullptr;

bool FastMode() {
    return (SpeedSetting & kFastMode) != 0;
}
int Factor() {
    return SpeedSetting & 0xFF;
}

} // namespace BattleSpeedLocal

float SpeedDivide(float t) {
    // The zero test keeps 0x100, fast mode with an empty low byte, from dividing by zero. With
    // 0x102 a t of 9 becomes 4.5, where SpeedDivideInt gives 4.
    if (!BattleSpeedLocal::FastMode() || BattleSpeedLocal::Factor() == 0) return t;
    return t / static_cast<float>(BattleSpeedLocal::Factor());
}

int SpeedDivideInt(int t) {
    if (!BattleSpeedLocal::FastMode() || BattleSpeedLocal::Factor() == 0) return t;
    return t / BattleSpeedLocal::Factor();
}

int SpeedScale(int step) {
    return BattleSpeedLocal::FastMode() ? step * BattleSpeedLocal::Factor() : step;
}

int FrameDivisor() {
    return BattleSpeedLocal::FastMode() ? 1 : SpeedSetting;
}

void SetBattleSpeed(std::int32_t value) {
    SpeedSetting = value;
    ModelSpeedFactor = (value & BattleSpeedLocal::kFastMode) != 0 && (value & 0xFF) != 0 ? (value & 0xFF) : 1;
    if (BattleSpeedLocal::g_modelSpeedSink) BattleSpeedLocal::g_modelSpeedSink(static_cast<std::uint32_t>(ModelSpeedFactor));
}

void SetModelSpeedSink(void (*sink)(std::uint32_t)) { BattleSpeedLocal::g_modelSpeedSink = sink; }

int SpeedScaledWait10() {
    if ((SpeedSetting & 0x100) != 0) return 10;
    // A setting of 4 gives 2.
    return SpeedSetting != 0 ? 10 / SpeedSetting : 10;
}

} // namespace Battle
