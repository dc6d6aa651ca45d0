/*
 * Both updates hand a fixed hit code to one helper, and the control's state alone carries the
 * progress, since these functions store nothing else between calls.
 */
#include "battle/effects/PlaceholderEffect.h"

#include "battle/effects/EffectSteps.h"

namespace Battle {

namespace PlaceholderEffectLocal {

void EndWith(MGC_CNTRL* control, int code) {
    // The first pass leaves -1 in state, so a repeated update returns here and the hit code is not
    // written twice.
    if (control->state != 0) return;
    WriteHitCode(code);
    control->state = -1;
}

} // namespace PlaceholderEffectLocal

void PlaceholderEffect::Init(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) { GetInstance(); }
void PlaceholderEffect::UpdateMagic(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    PlaceholderEffectLocal::EndWith(control, 3);
}
void PlaceholderEffect::UpdateAbility(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    PlaceholderEffectLocal::EndWith(control, 4);
}
void PlaceholderEffect::Script(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) { Release(); }
void PlaceholderEffect::ScriptAbility(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) { Release(); }

} // namespace Battle
