// The arithmetic of the battle's lights: the stage light table, the levels of a lighting change,
// the integer steps of colour tweens, and the falloff of a point light.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace Battle {

using Int3 = std::array<std::int32_t, 3>;

// Base lighting of a battle stage: the light level (0..255) and the ambient level (20.12).
struct StageLight {
    std::int32_t light;
    std::int32_t ambient;
};
inline constexpr int kStageLightCount = 49;
// Stage 0..48; any other number gets stage 0's lighting.
StageLight StageLightFor(int stage);

// The four triples of a lighting change from fromPercent to toPercent of the stage's base levels,
// in integer arithmetic: ambient values in 20.12, light values 0..255.
struct LightingLevels {
    Int3 ambientFrom, ambientTo, lightFrom, lightTo;
};
LightingLevels LightingFor(int stage, int fromPercent, int toPercent);

// Per-component step (target - current) / frames, truncated toward zero; frames below 1 count as 1.
Int3 TweenStep(const Int3& target, const Int3& current, int frames);

// One pass of a tween of three components: current += step; a component whose step is negative
// and has reached (target >= current), or whose step is not negative and has reached
// (current >= target), stands on the target and counts as arrived. Returns the arrived count.
int StepToward3(const Int3& target, const Int3& step, Int3& current);

// The same where current is in 20.12 and target in whole units (0..255): a component has arrived
// when current >> 12 reaches the target, and then stands on target << 12.
int StepColourToward3(const Int3& target, const Int3& step, Int3& current);

// What one point light gives a model drawn at position: the light's direction (unit vector from
// the light toward the model, negated as the renderer wants it) and its colour, fading linearly
// to nothing at 1000 units. A model standing exactly on the light has no direction: no light.
struct PointLightShare {
    std::array<float, 3> direction;
    std::array<float, 3> colour;
};
std::optional<PointLightShare> PointLightFor(const std::array<float, 3>& position,
                                             const std::array<float, 3>& light, const Int3& colour);

} // namespace Battle
