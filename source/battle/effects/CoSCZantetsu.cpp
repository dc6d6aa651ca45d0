/*
 * Leaves the whole loss to BtLostWeapon and returns its result; when the behaviour is no
 * BattleBehaviour, nothing is lost and the next run ends the coroutine.
 */
#include "battle/effects/CoSCZantetsu.h"

#include "battle/flow/BattleBehaviour.h"

namespace Battle {

CoSCZantetsu::CoSCZantetsu(const MGC_CNTRL* control) {
    if (control) m_other = control->otherSide;
}

bool CoSCZantetsu::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart) {
        m_resume = kFinished;
        return false;
    }
    m_resume = 1;
    auto* battle = dynamic_cast<BattleBehaviour*>(self.get());
    return !battle || battle->BtLostWeapon(m_other);
}

} // namespace Battle
