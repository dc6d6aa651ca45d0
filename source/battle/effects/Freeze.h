// The freeze spells (magic rows 4-6) and the Ice Javelin's weapon special.
// Stand-in declarations: the owner of this class adds its members and helpers.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/magic/MGC_CNTRL.h"

#include <memory>

namespace Battle {

class Freeze : public EffectClass<Freeze> {
public:
    static void InitFreeze(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void InitFreezara(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void InitFreezdara(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateFreeze(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateFreezdara(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Runs on a loader thread: loads the class's files into its instance.
    static void LoadResource();
};

} // namespace Battle
