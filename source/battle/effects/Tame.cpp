// Stand-in bodies until the class lands: the scene ends in its first update with its impact.
#include "battle/effects/Tame.h"

#include "battle/effects/EffectSteps.h"

namespace Battle {

void Tame::InitStatUp(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) { GetInstance(); }
void Tame::UpdateStatUp(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    if (control->state != 0) return;
    WriteHitCode(4);
    control->state = -1;
}
void Tame::ScriptStatUp(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    SC_Tame(behaviour, control);
    Release();
}
void Tame::SC_Tame(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) {}
void Tame::LoadResource(int) { GetInstance(); }
void Tame::LoadResourceCaltrops(int) { GetInstance(); }
void Tame::LoadResourceSing(int) { GetInstance(); }

} // namespace Battle
