// Stand-in bodies until the class lands: the scene ends in its first update with its impact.
#include "battle/effects/Freeze.h"

#include "battle/effects/EffectSteps.h"

namespace Battle {

void Freeze::InitFreeze(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) { GetInstance(); }

void Freeze::InitFreezara(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) { GetInstance(); }

void Freeze::InitFreezdara(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) { GetInstance(); }

void Freeze::UpdateFreeze(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    if (control->state != 0) return;
    WriteMagicImpact();
    control->state = -1;
}

void Freeze::UpdateFreezdara(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    if (control->state != 0) return;
    WriteMagicImpact();
    control->state = -1;
}

void Freeze::Script(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) { Release(); }

void Freeze::LoadResource() { GetInstance(); }

} // namespace Battle
