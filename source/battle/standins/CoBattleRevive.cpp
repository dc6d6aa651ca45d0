/*
 * Ends in its first step without touching the battle records.
 */
#include "battle/standins/CoBattleRevive.h"

namespace Battle {

bool CoBattleRevive::operator()(QXFramework::Behaviour::Ptr) {
    m_resume = kFinished;
    return false;
}

} // namespace Battle
