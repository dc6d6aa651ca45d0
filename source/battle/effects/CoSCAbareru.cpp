/*
 * Takes a RampageCut from the user and then from the opponent in a single run, and lets one
 * message report both. The sides are copied from the control record at construction, so the runs
 * never touch that record. Any later run only marks the coroutine finished.
 */
#include "battle/effects/CoSCAbareru.h"

#include "battle/influence/InfluenceSupport.h"
#include "battle/present/BattlePresentation.h"
#include "battle/rules/ability/CutRules.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/Param.h"
#include "game/script/FighterServices.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

namespace CoSCAbareruLocal {

constexpr TextID kHalved = 489;

} // namespace CoSCAbareruLocal

CoSCAbareru::CoSCAbareru(const MGC_CNTRL* control) {
    if (control) {
        m_side = control->side;
        m_other = control->otherSide;
    }
}

bool CoSCAbareru::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart) {
        m_resume = kFinished;
        return false;
    }
    m_resume = 1;
    SetSlotStance(self, m_side);
    const BattleSlot& user = *GetSlot(m_side);
    const BattleSlot& opponent = *GetSlot(m_other);
    // Both records are checked before any damage, so an empty slot on either side ends the effect
    // with nobody hurt.
    if (!user.param || !opponent.param) {
        m_resume = kFinished;
        return false;
    }
    // The user's half goes first; the opponent's half is read after it.
    m_damage = RampageCut(*user.param);
    Game::DamageFighter(user.fighter, user.fighter, m_damage, true);
    m_damage = RampageCut(*opponent.param);
    Game::DamageFighter(opponent.fighter, user.fighter, m_damage, true);
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // Without a GameBehaviour the message is skipped but the damage stands; true leaves the ending
    // to the next run.
    return !game || game->MessageWaitString(GetText(CoSCAbareruLocal::kHalved), 0,
                                      {Influence::NameArg(*user.param), Influence::NameArg(*opponent.param)});
}

} // namespace Battle
