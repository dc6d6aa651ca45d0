/*
 * Ends in its first step; the slot is not used here.
 */
#include "battle/standins/CoBddInitDeadHuman.h"

namespace Battle {

bool CoBddInitDeadHuman::operator()(QXFramework::Behaviour::Ptr) {
    m_resume = kFinished;
    return false;
}

} // namespace Battle
