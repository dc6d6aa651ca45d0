// Drain (magic row 17): the screen darkens; a small orb with four bluish circling sprites rises
// beside the caster and drifts across to the target, growing a little; there it swells to full
// size while the target shrinks (the impact, hit code 3, when it has swollen), flies back to the
// caster and shrinks away; the screen flashes from white and the target springs back to its size.
// The battle rules then take half the target's HP for the caster.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/effects/EnergyOrb.h"
#include "battle/magic/MGC_CNTRL.h"

#include <memory>

namespace Battle {

class Enetake : public EffectClass<Enetake> {
public:
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;

    // Runs on a loader thread: reads the orb models and the sprite file.
    static void LoadResource();
    static void Init(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Update(BehaviourPtr behaviour, MGC_CNTRL* control);
    // Takes down what the orb still shows (the hidden orb too), the fighters' point lighting, and
    // gives the target back its size when the scene was cut short.
    static void Script(BehaviourPtr behaviour, MGC_CNTRL* control);

    EnergyOrb energy;

private:
    int m_target = 1;
};

} // namespace Battle
