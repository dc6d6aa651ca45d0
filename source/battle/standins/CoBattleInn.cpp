/*
 * Clears the sleep counter of the slot's fighter and ends in the same step.
 */
#include "battle/standins/CoBattleInn.h"

#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"

namespace Battle {

namespace {
constexpr int kSleepEntry = 1;
}

bool CoBattleInn::operator()(QXFramework::Behaviour::Ptr) {
    // The slot must have a param record.
    GetSlot(m_slot)->param->status[kSleepEntry] = 0;
    m_resume = kFinished;
    return false;
}

} // namespace Battle
