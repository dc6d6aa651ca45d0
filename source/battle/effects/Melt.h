// The meteor spells (magic rows 1-3) and the Inferno Sword's weapon special.
// Stand-in declarations: the owner of this class adds its members and helpers.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/magic/MGC_CNTRL.h"

#include <memory>

namespace Battle {

class Melt : public EffectClass<Melt> {
public:
    static void InitMeteor(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void InitMeteora(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void InitMeteodara(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Runs on a loader thread: loads the class's files into its instance.
    static void LoadResource();
};

} // namespace Battle
