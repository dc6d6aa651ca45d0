// Stand-in bodies until the class lands: the scene ends in its first update with its impact.
#include "battle/effects/Plasma.h"

#include "battle/effects/EffectSteps.h"

namespace Battle {

void Plasma::Init(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) { GetInstance(); }

void Plasma::UpdatePlasma(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    if (control->state != 0) return;
    WriteMagicImpact();
    control->state = -1;
}

void Plasma::UpdatePlasmara(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    if (control->state != 0) return;
    WriteMagicImpact();
    control->state = -1;
}

void Plasma::UpdatePlasmadara(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    if (control->state != 0) return;
    WriteMagicImpact();
    control->state = -1;
}

void Plasma::Script(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) { Release(); }

void Plasma::LoadResource() { GetInstance(); }

} // namespace Battle
