/*
 * Computes battle lighting in integer fixed point, and point lights in floating point. A lighting
 * change takes its end levels from LightingFor and its per-pass step from TweenStep; the two
 * stepping functions then advance the current values and report how many components have arrived.
 * The caller owns the current values and the steps.
 */
#include "battle/rules/present/LightSteps.h"

#include <algorithm>
#include <cmath>

namespace Battle {

namespace LightStepsLocal {

constexpr std::array<StageLight, kStageLightCount> kStageLights = {{
    {204, 2048}, {229, 2048}, {153, 1638}, {204, 1638}, {229, 2457}, {178, 2048}, {178, 2457},
    {204, 2048}, {165, 1638}, {165, 2048}, {204, 2048}, {178, 1638}, {204, 2048}, {204, 2048},
    {191, 1843}, {178, 1638}, {165, 1638}, {165, 1638}, {204, 2048}, {204, 2048}, {229, 2457},
    {204, 2048}, {191, 1843}, {191, 1843}, {191, 1843}, {204, 1638}, {204, 2048}, {204, 2048},
    {204, 2048}, {204, 2048}, {204, 2048}, {204, 2048}, {204, 2048}, {204, 2048}, {204, 2048},
    {191, 1843}, {178, 2252}, {165, 1638}, {229, 2457}, {178, 1843}, {178, 1843}, {178, 1638},
    {178, 1638}, {178, 1638}, {153, 1638}, {204, 2048}, {229, 2457}, {229, 2457}, {204, 2048},
}};

Int3 Same(std::int32_t v) {
    return {v, v, v};
}

} // namespace LightStepsLocal

StageLight StageLightFor(int stage) {
    if (stage < 0 || stage >= kStageLightCount) stage = 0;
    return LightStepsLocal::kStageLights[static_cast<std::size_t>(stage)];
}

LightingLevels LightingFor(int stage, int fromPercent, int toPercent) {
    const StageLight base = StageLightFor(stage);
    // Multiplying before dividing keeps the precision of the integers: 204 at 50 percent is 102,
    // while 50 / 100 on its own would be 0.
    return {LightStepsLocal::Same(base.ambient * fromPercent / 100), LightStepsLocal::Same(base.ambient * toPercent / 100),
            LightStepsLocal::Same(base.light * fromPercent / 100), LightStepsLocal::Same(base.light * toPercent / 100)};
}

Int3 TweenStep(const Int3& target, const Int3& current, int frames) {
    frames = std::max(frames, 1);
    Int3 step{};
    for (std::size_t i = 0; i < 3; ++i)
        step[i] = (target[i] - current[i]) / frames;
    return step;
}

int StepToward3(const Int3& target, const Int3& step, Int3& current) {
    int arrived = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        current[i] += step[i];
        // The step is not cleared on arrival, so an arrived component overshoots and is snapped
        // back on later passes. It therefore keeps being counted, and the result can reach 3
        // although the components arrive at different times.
        if ((step[i] < 0 && target[i] >= current[i]) || (step[i] >= 0 && current[i] >= target[i])) {
            current[i] = target[i];
            ++arrived;
        }
    }
    return arrived;
}

int StepColourToward3(const Int3& target, const Int3& step, Int3& current) {
    int arrived = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        current[i] += step[i];
        // The shift rounds down, so a falling component arrives as soon as its whole part equals
        // the target: 10.9 falling to 10 snaps to 40960.
        const std::int32_t whole = current[i] >> 12;
        if ((step[i] < 0 && target[i] >= whole) || (step[i] >= 0 && whole >= target[i])) {
            current[i] = target[i] * 4096;
            ++arrived;
        }
    }
    return arrived;
}

std::optional<PointLightShare> PointLightFor(const std::array<float, 3>& position,
                                             const std::array<float, 3>& light, const Int3& colour) {
    const std::array<float, 3> v{position[0] - light[0], position[1] - light[1], position[2] - light[2]};
    const float dist = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // Guards the division by dist below.
    if (!(dist > 0.0f)) return std::nullopt;
    // Beyond 1000 units the colour is clamped to black, but a share with a direction is still
    // returned.
    const float f = std::max(0.0f, 1000.0f - dist);
    PointLightShare share{};
    for (std::size_t i = 0; i < 3; ++i) {
        share.direction[i] = -v[i] / dist;
        // A component of 255 in 20.12, seen from 500 units, comes out as 0.5.
        share.colour[i] = static_cast<float>(colour[i]) / 4096.0f * f / 1000.0f / 255.0f;
    }
    return share;
}

} // namespace Battle
