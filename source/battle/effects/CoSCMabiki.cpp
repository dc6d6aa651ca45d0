/*
 * Applies MagicAttract to the opponent's record in the first run and reports it with a message
 * naming the victim. The second run only ends the coroutine.
 */
#include "battle/effects/CoSCMabiki.h"

#include "battle/influence/InfluenceSupport.h"
#include "battle/rules/ability/StealRules.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/Param.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

namespace CoSCMabikiLocal {

constexpr TextID kCountDropped = 511;

} // namespace CoSCMabikiLocal

CoSCMabiki::CoSCMabiki(const MGC_CNTRL* control) {
    if (control) m_other = control->otherSide;
}

bool CoSCMabiki::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart) {
        m_resume = kFinished;
        return false;
    }
    m_resume = 1;
    GameWork::Param* victim = GetSlot(m_other)->param;
    // An empty slot ends the coroutine at once, with no cut and no message.
    if (!victim) {
        m_resume = kFinished;
        return false;
    }
    // The cut comes before the behaviour is tested, so it holds even when no message can be shown.
    m_count = MagicAttract(*victim);
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    return !game || game->MessageWaitString(GetText(CoSCMabikiLocal::kCountDropped), 0, {Influence::NameArg(*victim)});
}

} // namespace Battle
