// The plasma spells (magic rows 7-9) and Mjollnir's weapon special.
// Stand-in declarations: the owner of this class adds its members and helpers.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/magic/MGC_CNTRL.h"

#include <memory>

namespace Battle {

class Plasma : public EffectClass<Plasma> {
public:
    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdatePlasma(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdatePlasmara(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdatePlasmadara(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Runs on a loader thread: loads the class's files into its instance.
    static void LoadResource();
};

} // namespace Battle
