/*
 * Puts the chosen opponent into slot 1 on the first call, then uses one resume for each fighter's
 * status check. The maker runs after the slot is filled, so it can build on the finished slot 1.
 */
#include "battle/standins/CoIntroduction.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/standins/StandInMakers.h"
#include "battle/state/InitBattleSlot.h"

namespace Battle {

bool CoIntroduction::operator()(QXFramework::Behaviour::Ptr self) {
    auto* battle = dynamic_cast<BattleBehaviour*>(self.get());
    switch (m_resume) {
    case kBegin: {
        const int opponent = State().participants[std::size_t(m_chosen)];
        SetSlotControl(1, opponent);
        InitBattleSlot(1, opponent);
        Makers::introduction(*self);
        // Run on any other behaviour, the introduction ends here with slot 1 filled and no status
        // check.
        if (!battle) break;
        m_resume = kFirstChecked;
        battle->ChkStatusRecover(0);
        return true;
    }
    case kFirstChecked:
        m_resume = kSecondChecked;
        battle->ChkStatusRecover(1);
        return true;
    default:
        break;
    }
    m_resume = kFinished;
    return false;
}

} // namespace Battle
