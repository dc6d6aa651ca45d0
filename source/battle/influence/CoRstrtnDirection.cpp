#include "battle/influence/CoRstrtnDirection.h"

#include "battle/influence/InfluenceSupport.h"
#include "battle/sequences/CoBattleRevive.h"

namespace Battle {

bool CoRstrtnDirection::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart) {
        m_resume = kFinished;
        return false;
    }
    Influence::AsGame(self).StartCo(Game::GameBehaviour::MakeCo<CoBattleRevive>(m_slot, m_restoreCode));
    m_resume = 1;
    return true;
}

} // namespace Battle
