/*
 * Sets the battle speed, deals the explosion's damage and ends in one step.
 */
#include "battle/standins/CoBattleNitro.h"

#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "game/script/FighterServices.h"

namespace Battle {

bool CoBattleNitro::operator()(QXFramework::Behaviour::Ptr) {
    SetBattleSpeed(kBattleSpeed);
    // The holder comes first, as the one who takes the damage.
    Game::DamageFighter(GetSlot(m_holder)->fighter, GetSlot(m_other)->fighter, 9999, false);
    m_resume = kFinished;
    return false;
}

} // namespace Battle
