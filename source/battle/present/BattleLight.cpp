/*
 * Computes the battle's directional, ambient and point lighting and hands it to the renderer. A
 * light tween is set up by StartLightTween and advanced by StepLightTween, both working on one
 * shared record. Point lights live in a separate list: StepPointLights changes their colours, and
 * ApplyPointLights turns them into light settings for one model's position.
 */
#include "battle/present/BattleLight.h"

#include "battle/rules/state/BattleState.h"
#include "graphics_core/draw/Draw.h"
#include "kernel/graphics/CMatrix.h"

#include <cmath>

namespace Battle {

BattleLight& GetBattleLight() {
    static BattleLight light;
    return light;
}

void SetLighting(int fromPercent, int toPercent, int frames) {
    const LightingLevels levels = LightingFor(State().stage, fromPercent, toPercent);
    StartLightTween(&levels.ambientFrom, levels.ambientTo, &levels.lightFrom, levels.lightTo, frames);
}

void StartLightTween(const Int3* ambientFrom, const Int3& ambientTo, const Int3* lightFrom, const Int3& lightTo,
                     int frames) {
    BattleLight& light = GetBattleLight();
    light.direction = {0, 100, 100};
    if (ambientFrom) light.ambientCurrent = *ambientFrom;
    // Light colours carry 12 fraction bits so that slow tweens can move by less than one unit a
    // pass: 0 to 255 in 60 frames is 4.25 a pass, or 17408.
    if (lightFrom)
        for (std::size_t i = 0; i < 3; ++i)
            light.lightCurrent[i] = (*lightFrom)[i] * 4096;
    light.ambientTarget = ambientTo;
    for (std::size_t i = 0; i < 3; ++i)
        light.lightTarget[i] = lightTo[i] * 4096;
    if (frames != 0) {
        light.tweenActive = true;
        light.ambientStep = TweenStep(light.ambientTarget, light.ambientCurrent, frames);
        light.lightStep = TweenStep(light.lightTarget, light.lightCurrent, frames);
        return;
    }
    // With 0 frames the target goes straight to the renderer; no step is computed, which would
    // divide by the frame count.
    light.colour = lightTo;
    ApplyDirectionalLight(light);
    ApplyAmbientLight(light.ambientTarget);
}

void ApplyDirectionalLight(const BattleLight& light) {
    float d[3] = {-static_cast<float>(light.direction[0]), -static_cast<float>(light.direction[1]),
                  -static_cast<float>(light.direction[2])};
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // A zero direction is left as it is, because normalising it would divide by zero. The usual
    // (0, 100, 100) becomes about (0, -0.707, -0.707).
    if (length > 0.0f)
        for (float& v : d)
            v /= length;
    const float c[3] = {static_cast<float>(light.colour[0]) / 255.0f, static_cast<float>(light.colour[1]) / 255.0f,
                        static_cast<float>(light.colour[2]) / 255.0f};
    Draw::SetLight(0, d, c);
}

void ApplyAmbientLight(const Int3& ambient) {
    Draw::SetAmbient(static_cast<float>(ambient[0]) / 4096.0f, static_cast<float>(ambient[1]) / 4096.0f,
                     static_cast<float>(ambient[2]) / 4096.0f);
}

void StepLightTween() {
    BattleLight& light = GetBattleLight();
    if (!light.tweenActive) return;
    const int arrived = StepToward3(light.ambientTarget, light.ambientStep, light.ambientCurrent) +
                        StepToward3(light.lightTarget, light.lightStep, light.lightCurrent);
    // ApplyDirectionalLight reads colour, not lightCurrent, so the whole part has to be taken out
    // first: 17408 gives 4.
    for (std::size_t i = 0; i < 3; ++i)
        light.colour[i] = light.lightCurrent[i] >> 12;
    ApplyAmbientLight(light.ambientCurrent);
    ApplyDirectionalLight(light);
    // Three ambient and three light components make six; the tween ends only when all have
    // arrived, after their final values were applied.
    if (arrived == 6) light.tweenActive = false;
}

SfWorkList& SfWorks() {
    static SfWorkList works;
    return works;
}

void ApplyPointLights(const float* position) {
    if (!position) return;
    const std::array<float, 3> at{position[0], position[1], position[2]};
    for (const std::shared_ptr<SfWork>& work : SfWorks()) {
        if (!work || !work->transform) continue;
        const Kernel::CMatrix& m = *work->transform;
        const std::optional<PointLightShare> share = PointLightFor(at, {m.m[3][0], m.m[3][1], m.m[3][2]}, work->current);
        if (!share) continue;
        Draw::SetLight(static_cast<std::uint32_t>(work->lightIndex), share->direction.data(), share->colour.data());
    }
}

void StepPointLights() {
    SfWorkList& works = SfWorks();
    // Walking from the back lets a record be erased without shifting those still to be visited.
    for (std::size_t i = works.size(); i-- > 0;) {
        SfWork& work = *works[i];
        if (work.done) continue;
        if (StepToward3(work.target, work.step, work.current) != 3) continue;
        if (work.keep)
            work.done = true;
        else
            works.erase(works.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace Battle
