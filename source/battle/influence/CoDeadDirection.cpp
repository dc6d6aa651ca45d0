#include "battle/influence/CoDeadDirection.h"

#include "battle/influence/InfluenceSupport.h"
#include "battle/influence/Influences.h"
#include "battle/rules/state/BattleState.h"
#include "battle/aftermath/dead/CoBddInitDeadHuman.h"
#include "battle/state/SlotModels.h"

namespace Battle {

namespace CoDeadDirectionLocal {

constexpr int kDefeatPause = 60;

enum Step : int { kPause = 1, kDone = 2 };

} // namespace CoDeadDirectionLocal

bool CoDeadDirection::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case kStart:
        // The other combatants are hidden while the defeat plays.
        ShowPartnerModels(m_slot & 1, false);
        if (GetSlot(m_slot)->kind == 1) {
            m_wait = CoDeadDirectionLocal::kDefeatPause;
            m_resume = CoDeadDirectionLocal::kPause;
            return true;
        }
        Influence::DeadMonster(self, m_slot);
        m_resume = CoDeadDirectionLocal::kDone;
        return true;
    case CoDeadDirectionLocal::kPause:
        if (--m_wait > 0) return true;
        Influence::AsGame(self).StartCo(Game::GameBehaviour::MakeCo<CoBddInitDeadHuman>(m_slot));
        m_resume = CoDeadDirectionLocal::kDone;
        return true;
    default:
        ShowPartnerModels(m_slot & 1, true);
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle
