/*
 * Plays a there-and-back orb scene as a state machine that Update steps through control->state,
 * from 0 to 6 and then to -1. Init builds the orb from the files LoadResource has read, so loading
 * must be finished first. Each waiting state polls the shared EnergyOrb, for its scale or its
 * arrival, and starts the next leg in the same call in which the poll succeeds. Script removes
 * what is left and releases the instance.
 */
#include "battle/effects/Enechg.h"

#include "battle/effects/EffectSteps.h"
#include "battle/present/BattleCamera.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/state/ScreenFlash.h"
#include "framework/script/SoundPlayer.h"

namespace Battle {
namespace EnechgLocal {

// The orb keeps a copy of this struct, and with it the bare path pointer; a string literal stays
// valid for that.
constexpr EnergyOrb::Files kFiles{{273, 274}, "/Battle/Magic/M09_00.spranm"};

} // namespace EnechgLocal

void Enechg::LoadResource() { GetInstance().energy.Read(EnechgLocal::kFiles); }

// The orb starts at the caster's x and z only; its height is the orb's own.
void Enechg::Init(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Enechg& self = GetInstance();
    const float* caster = SlotModelPosition(control->side);
    self.energy.Begin(behaviour, self.models, self.sprites, caster[0], caster[2], 1.0f);
    MoveCameraToSlot(control->side, 1, 360, 1000.0f, 0);
    MoveCameraToSlot(control->side, 2, 350, 2000.0f, PerFrame(120));
}

void Enechg::Update(BehaviourPtr behaviour, MGC_CNTRL* control) {
    EnergyOrb& orb = GetInstance().energy;
    // Runs before the switch in every state, so the polls below see this update's place, and the
    // rings turn and the orb bobs even while it stands still.
    orb.Prelude();
    const int caster = control->side, target = control->otherSide;
    switch (control->state) {
    case 0:
        control->state = 1;
        orb.CreateOrbits(behaviour, false);
        QXFramework::PlaySE(EnergyOrb::kSeSwell);
        break;
    case 1:
        // With the step undivided, 4.0 / 0.075 is 53.3, so the swelling ends on the 54th call.
        if (!orb.ScaleOrb(0.075f, 4.0f)) break;
        control->state = 2;
        orb.FlyToward(SlotModelPosition(target)[0]);
        orb.LookAt(11);
        QXFramework::PlaySE(EnergyOrb::kSeFly);
        break;
    case 2:
        // The target's position is read again on every update, not kept from the start of the
        // flight.
        if (!orb.Arrived(SlotModelPosition(target))) break;
        control->state = 3;
        orb.Stop();
        QXFramework::PlaySE(EnergyOrb::kSeStop);
        break;
    case 3:
        if (!orb.ScaleOrb(-0.2f, 0.0f)) break;
        control->state = 4;
        // The old sprites and ribbons must go first: CreateOrbits overwrites their handles, and
        // they could then no longer be removed. The change of colour falls at scale 0.
        orb.RemoveOrbits(behaviour);
        orb.CreateOrbits(behaviour, true);
        orb.RenewCore(behaviour, 3, 1.0f);
        EnergyOrb::Flash(behaviour, {255, 255, 255}, {-153, -153, -153});
        MoveCameraToSlot(target, 0, 330, 650.0f, 0);
        MoveCameraToSlot(target, 3, 350, 2000.0f, PerFrame(120));
        QXFramework::PlaySE(EnergyOrb::kSeFlash);
        QXFramework::PlaySE(EnergyOrb::kSeSwell);
        break;
    case 4:
        if (!orb.ScaleOrb(0.075f, 4.0f)) break;
        control->state = 5;
        orb.FlyToward(SlotModelPosition(caster)[0]);
        orb.LookAt(1);
        QXFramework::PlaySE(EnergyOrb::kSeFly);
        break;
    case 5:
        if (!orb.Arrived(SlotModelPosition(caster))) break;
        control->state = 6;
        orb.Stop();
        MoveCameraToSlot(caster, 2, 330, 2000.0f, 0);
        MoveCameraToSlot(caster, 1, 360, 650.0f, PerFrame(60));
        QXFramework::PlaySE(EnergyOrb::kSeStop);
        break;
    case 6:
        if (!orb.ScaleOrb(-0.2f, 0.0f)) break;
        // No case matches -1, so the hit code below is written once.
        control->state = -1;
        WriteHitCode(3);
        orb.EndScene(behaviour);
        ScreenFade(behaviour, 255, 255, 255, SpeedScale(15));
        QXFramework::PlaySE(EnergyOrb::kSeFlash);
        break;
    default:
        break;
    }
}

void Enechg::Script(BehaviourPtr behaviour, MGC_CNTRL*) {
    // Must come before Release, as it works through the instance's orb and handles.
    GetInstance().energy.TakeDown(behaviour);
    Release();
}

} // namespace Battle
