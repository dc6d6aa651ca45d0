// Stand-in bodies until the class lands: the scene ends in its first update with its impact.
#include "battle/effects/Recover.h"

#include "battle/effects/EffectSteps.h"

namespace Battle {

void Recover::Init(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) { GetInstance(); }

void Recover::Update(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    if (control->state != 0) return;
    WriteHitCode(4);
    control->state = -1;
}

void Recover::Script(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) { Release(); }

void Recover::LoadResource() { GetInstance(); }

} // namespace Battle
