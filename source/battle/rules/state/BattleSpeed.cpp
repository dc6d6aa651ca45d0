#include "battle/rules/state/BattleSpeed.h"

#include "battle/rules/state/BattleGlobals.h"
#include "foundation/core/GameGlobals.h"

namespace Battle {

namespace {

constexpr std::int32_t kFastMode = 0x100;
void (*g_modelSpeedSink)(std::uint32_t) = nullptr;

bool FastMode() {
    return (SpeedSetting & kFastMode) != 0;
}
int Factor() {
    return SpeedSetting & 0xFF;
}

} // namespace

float SpeedDivide(float t) {
    if (!FastMode() || Factor() == 0) return t;
    return t / static_cast<float>(Factor());
}

int SpeedDivideInt(int t) {
    if (!FastMode() || Factor() == 0) return t;
    return t / Factor();
}

int SpeedScale(int step) {
    return FastMode() ? step * Factor() : step;
}

int FrameDivisor() {
    return FastMode() ? 1 : SpeedSetting;
}

void SetBattleSpeed(std::int32_t value) {
    SpeedSetting = value;
    ModelSpeedFactor = (value & kFastMode) != 0 && (value & 0xFF) != 0 ? (value & 0xFF) : 1;
    if (g_modelSpeedSink) g_modelSpeedSink(static_cast<std::uint32_t>(ModelSpeedFactor));
}

void SetModelSpeedSink(void (*sink)(std::uint32_t)) { g_modelSpeedSink = sink; }

int SpeedScaledWait10() {
    if ((SpeedSetting & 0x100) != 0) return 10;
    return SpeedSetting != 0 ? 10 / SpeedSetting : 10;
}

} // namespace Battle
