/*
 * Runs the drain scene as a state machine: an orb flies from beside the caster to the target,
 * swells while the target's model shrinks, then flies back and dwindles under a flash.
 * control->state holds the step, 0 to 4 and then -1, while the orb and the target's slot live in
 * the shared instance. Init has to set both before Update runs. Script takes the orb down,
 * restores the target's scale and releases the instance.
 */
#include "battle/effects/Enetake.h"

#include "battle/effects/EffectSteps.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleSpeed.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {
namespace EnetakeLocal {

constexpr EnergyOrb::Files kFiles{{271, 272}, "/Battle/Magic/M08_00.spranm"};
// The core starts as a speck.
constexpr float kCoreScale = 1.0f / 4096.0f;
constexpr float kSmallest = 0.1f;

// The target's model scale, set evenly.
void SetTargetScale(int slot, float s) {
    const auto object = SlotModelObject(slot);
    if (!object || !object->GetModel()) return;
    object->GetModel()->coordinate[0].scale = {s, s, s, 1.0f};
    object->GetModel()->matrixDirty = 1;
}

// One axis is enough, since SetTargetScale writes the same value to all three. A slot without a
// model reads as full size, 1.0.
float TargetScale(int slot) {
    const auto object = SlotModelObject(slot);
    return object && object->GetModel() ? object->GetModel()->coordinate[0].scale[2] : 1.0f;
}

} // namespace EnetakeLocal

void Enetake::LoadResource() { GetInstance().energy.Read(EnetakeLocal::kFiles); }

void Enetake::Init(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Enetake& self = GetInstance();
    // Kept in the instance because Script does not use its control argument, yet has to restore
    // this slot's scale.
    self.m_target = control->otherSide;
    const float* caster = SlotModelPosition(control->side);
    // The orb starts at 0.8 of the caster's x, nearer the origin: a caster at x = 1000 gives 800.
    self.energy.Begin(behaviour, self.models, self.sprites, 0.8f * caster[0], caster[2], EnetakeLocal::kCoreScale);
    self.energy.LookAt(0);
}

void Enetake::Update(BehaviourPtr behaviour, MGC_CNTRL* control) {
    EnergyOrb& orb = GetInstance().energy;
    orb.Prelude();
    const int caster = control->side, target = control->otherSide;
    switch (control->state) {
    case 0:
        control->state = 1;
        orb.CreateOrbits(behaviour, false);
        orb.FlyToward(SlotModelPosition(target)[0]);
        QXFramework::PlaySE(EnergyOrb::kSeFly);
        break;
    case 1:
        // The orb grows on the way until 0.5; it stops on arrival, whatever its size.
        orb.ScaleOrb(0.015f, 0.5f);
        if (!orb.Arrived(SlotModelPosition(target))) break;
        control->state = 2;
        orb.Stop();
        QXFramework::PlaySE(EnergyOrb::kSeSwell);
        break;
    case 2: {
        // The shrink carries on from the model's current scale: a step of 0.0075 takes 1.0 to
        // 0.9925, then 0.985. The clamp holds it at 0.1 however long the orb takes to swell.
        float z = EnetakeLocal::TargetScale(target) - SpeedDivide(0.0075f);
        if (EnetakeLocal::kSmallest >= z) z = EnetakeLocal::kSmallest;
        EnetakeLocal::SetTargetScale(target, z);
        if (!orb.ScaleOrb(0.08f, 4.0f)) break;
        control->state = 3;
        orb.FlyToward(SlotModelPosition(caster)[0]);
        WriteHitCode(3);
        QXFramework::PlaySE(EnergyOrb::kSeFly);
        break;
    }
    case 3:
        if (!orb.Arrived(SlotModelPosition(caster))) break;
        control->state = 4;
        orb.Stop();
        MoveCameraToSlot(caster, 1, 360, 650.0f, PerFrame(180));
        QXFramework::PlaySE(EnergyOrb::kSeStop);
        break;
    case 4:
        if (!orb.ScaleOrb(-0.15f, 0.0f)) break;
        control->state = -1;
        orb.EndScene(behaviour);
        EnergyOrb::Flash(behaviour, {255, 255, 255}, {0, 0, 0});
        SetLighting(100, 100, 0);
        EnetakeLocal::SetTargetScale(target, 1.0f);
        QXFramework::PlaySE(EnergyOrb::kSeFlash);
        break;
    default:
        break;
    }
}

void Enetake::Script(BehaviourPtr behaviour, MGC_CNTRL*) {
    Enetake& self = GetInstance();
    self.energy.TakeDown(behaviour);
    // A scene cut short leaves the target shrunk: it has its size back.
    EnetakeLocal::SetTargetScale(self.m_target, 1.0f);
    // Comes last, because self still refers to the instance given up here.
    Release();
}

} // namespace Battle
