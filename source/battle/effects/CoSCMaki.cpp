/*
 * Deals the damage itself, then hands the status and its message to BsSetStatus and returns true,
 * so that a further run can end the coroutine.
 */
#include "battle/effects/CoSCMaki.h"

#include "battle/rules/ability/HealRules.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/status/BST.h"
#include "battle/state/CoBsSetStatus.h"
#include "battle/state/DamageNumber.h"
#include "game/script/FighterServices.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

CoSCMaki::CoSCMaki(const MGC_CNTRL* control) {
    // The record is read now: the player may reuse it before the coroutine first runs.
    if (control) {
        m_side = control->side;
        m_other = control->otherSide;
    }
}

bool CoSCMaki::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart) {
        m_resume = kFinished;
        return false;
    }
    const BattleSlot& opponent = *GetSlot(m_other);
    // The amount is fixed before DamageFighter changes the HP. An empty slot gives 0, and the
    // calls below still run with that 0.
    m_damage = opponent.param ? HalfOfHp(*opponent.param) : 0;
    Game::DamageFighter(opponent.fighter, GetSlot(m_side)->fighter, m_damage, true);
    ShowDamageNumber(m_other, m_damage, 0);
    auto* owner = dynamic_cast<Game::GameBehaviour*>(self.get());
    // Without an owner there is nothing to run the status on: the damage stays and the coroutine
    // ends in this run.
    if (!owner) {
        m_resume = kFinished;
        return false;
    }
    m_resume = 1;
    BsSetStatus(*owner, m_other, BST_MAKI, true);
    return true;
}

} // namespace Battle
