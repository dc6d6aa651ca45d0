// Stand-in bodies until the class lands: the scene ends in its first update with its impact.
#include "battle/effects/Melt.h"

#include "battle/effects/EffectSteps.h"

namespace Battle {

void Melt::InitMeteor(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) { GetInstance(); }

void Melt::InitMeteora(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) { GetInstance(); }

void Melt::InitMeteodara(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) { GetInstance(); }

void Melt::Update(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    if (control->state != 0) return;
    WriteMagicImpact();
    control->state = -1;
}

void Melt::Script(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) { Release(); }

void Melt::LoadResource() { GetInstance(); }

} // namespace Battle
