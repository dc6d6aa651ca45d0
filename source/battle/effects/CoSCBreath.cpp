/*
 * Works in two runs around a message: the first changes the target's record, the second lets the
 * shared Breath instance go.
 */
#include "battle/effects/CoSCBreath.h"

#include "battle/effects/Breath.h"
#include "battle/rules/ability/BreathRules.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"
#include "foundation/text/GameText.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

CoSCBreath::CoSCBreath(const MGC_CNTRL* control) {
    if (control) m_other = control->otherSide;
}

CoSCBreath::~CoSCBreath() {
    // After a normal end the flag stops a second Release, which could hit an instance made since.
    if (!m_released) Breath::Release();
}

bool CoSCBreath::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart) {
        m_resume = kFinished;
        m_released = true;
        Breath::Release();
        return false;
    }
    m_resume = 1;
    m_target = GetSlot(m_other)->param;
    if (Breath::GetInstancePointer()) Breath::RemoveFlames(self);
    // True rather than an immediate end: the release happens only in the second run or the
    // destructor.
    if (!m_target) return true;
    m_message = BurnMagic(*m_target);
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return true;
    return game->MessageWaitString(GetText(m_message), 0, {QXFramework::String_Arg(m_target->name)});
}

} // namespace Battle
