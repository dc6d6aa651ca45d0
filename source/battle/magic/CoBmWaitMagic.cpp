/*
 * Polls the effect player's records on every resume; one active record in a state other than -1 is
 * enough to keep waiting.
 */
#include "battle/magic/CoBmWaitMagic.h"

#include "battle/magic/BtMagic.h"

namespace Battle {

bool CoBmWaitMagic::operator()(std::shared_ptr<QXFramework::Behaviour>) {
    if (m_resume == kStart) {
        m_resume = 1;
        return true;
    }
    for (const MGC_CNTRL& control : BtMagic::Instance().Controls())
        if (control.active && control.state != -1) return true;
    m_resume = kFinished;
    return false;
}

} // namespace Battle
