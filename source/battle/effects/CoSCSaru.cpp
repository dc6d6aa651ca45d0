/*
 * Runs as a small state machine over m_resume: camera and status first, then the optional loss of
 * belongings, then the end. The loss mask is worked out only in the second run, after the status
 * has been given.
 */
#include "battle/effects/CoSCSaru.h"

#include "battle/present/BattleCamera.h"
#include "battle/rules/ability/SlipAwayRules.h"
#include "battle/rules/state/SlotMonsterTests.h"
#include "battle/rules/status/BST.h"
#include "battle/services/BattleServices.h"
#include "battle/state/CoBsSetStatus.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

CoSCSaru::CoSCSaru(const MGC_CNTRL* control) {
    if (control) {
        m_side = control->side;
        m_other = control->otherSide;
    }
}

bool CoSCSaru::operator()(QXFramework::Behaviour::Ptr self) {
    auto* owner = dynamic_cast<Game::GameBehaviour*>(self.get());
    switch (m_resume) {
    case kStart:
        StartCameraTween(nullptr, kOverviewCamera, 0, false);
        m_resume = 1;
        if (!owner) return false;
        return BsSetStatus(*owner, m_side, BST_ESCAPE, true);
    case 1: {
        const int mask = SlipAwayLossMask(IsSlotMonster175(m_side));
        // A mask of 0 means nothing to take, so the coroutine ends in this run.
        if (mask == 0 || !owner) break;
        // State 2 has no case of its own: the next run reaches default and finishes.
        m_resume = 2;
        return BtClearBelong(*owner, m_other, mask, false);
    }
    default:
        break;
    }
    m_resume = kFinished;
    return false;
}

} // namespace Battle
