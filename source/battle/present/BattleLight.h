// The battle's lights: one directional light (renderer light 0) and an ambient colour with their
// per-stage base levels and tweens, and the point lights that follow models (renderer light 2).
// The light tween and the point-light step advance in Battle::UpdateBattleWorks; the point lights
// reach a model when it draws with its battle-light flag set (Battle::ApplyPointLights).
#pragma once

#include "battle/rules/present/LightSteps.h"

#include <memory>
#include <vector>

namespace Kernel {
struct CMatrix;
}

namespace Battle {

struct BattleLight {
    // Set to (0, 100, 100) by every light tween.
    Int3 direction{};
    // 0..255: the colour last given to light 0.
    Int3 colour{};
    // 20.12.
    Int3 ambientCurrent{}, ambientTarget{}, ambientStep{};
    // The colour shifted left by 12.
    Int3 lightTarget{}, lightStep{}, lightCurrent{};
    bool tweenActive = false;
};

// The one battle light record (the effects and the aftermath also write it directly).
BattleLight& GetBattleLight();

// A tween from fromPercent to toPercent of the stage's base lighting over frames (0: at once).
void SetLighting(int fromPercent, int toPercent, int frames);
// ambientFrom and lightFrom may be null (the tween starts from the current values). Ambient values
// in 20.12, light values 0..255.
void StartLightTween(const Int3* ambientFrom, const Int3& ambientTo, const Int3* lightFrom, const Int3& lightTo,
                     int frames);
// Light 0 := the record's direction (negated, normalised) and colour.
void ApplyDirectionalLight(const BattleLight& light);
// The renderer's ambient := ambient / 4096.
void ApplyAmbientLight(const Int3& ambient);
// One pass of the light tween while it is active (the last step of UpdateBattleWorks).
void StepLightTween();

// A point light that follows a transform (in practice a model's root matrix).
struct SfWork {
    bool keep = false;
    bool done = false;
    std::int32_t lightIndex = 2;
    // 20.12 (255 x 4096 = full).
    Int3 current{}, target{}, step{};
    std::shared_ptr<Kernel::CMatrix> transform;
};
using SfWorkList = std::vector<std::shared_ptr<SfWork>>;
SfWorkList& SfWorks();

// The point lights in list order for a model drawn at position (the last one decides light 2); a
// model standing exactly on a light's position gets nothing from that light.
void ApplyPointLights(const float* position);
// One pass of the point lights, last to first: a record whose colour arrives stays as done when it
// keeps, else leaves the list.
void StepPointLights();

} // namespace Battle
