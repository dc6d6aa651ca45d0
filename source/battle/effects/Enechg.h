// Swap (magic row 18): the screen darkens; an orb swells out of nothing above the caster with four
// bluish sprites circling it, flies across to the target and shrinks away there; a white flash,
// and it swells again with reddish sprites, flies back to the caster and shrinks away while the
// screen fades from white. The impact (hit code 3) comes as the scene ends; the battle rules then
// swap the two fighters' HP.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/effects/EnergyOrb.h"
#include "battle/magic/MGC_CNTRL.h"

#include <memory>

namespace Battle {

class Enechg : public EffectClass<Enechg> {
public:
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;

    // Runs on a loader thread: reads the orb models and the sprite file.
    static void LoadResource();
    static void Init(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Update(BehaviourPtr behaviour, MGC_CNTRL* control);
    // Takes down what the orb still shows (the hidden orb too) and the fighters' point lighting.
    static void Script(BehaviourPtr behaviour, MGC_CNTRL* control);

    EnergyOrb energy;
};

} // namespace Battle
