// The absorbing and draining defence magics (defence rows 4-9).
// Stand-in declarations: the owner of this class adds its members and helpers.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/magic/MGC_CNTRL.h"

#include <memory>

namespace Battle {

class Recover : public EffectClass<Recover> {
public:
    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Runs on a loader thread: loads the class's files into its instance.
    static void LoadResource();
};

} // namespace Battle
