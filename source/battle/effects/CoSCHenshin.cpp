/*
 * Shows one message built from the names in the two slots' records and changes no battle state
 * itself. The names are read when the coroutine runs, not when it is made.
 */
#include "battle/effects/CoSCHenshin.h"

#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"
#include "foundation/text/GameText.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

namespace CoSCHenshinLocal {

constexpr TextID kTransformed = 536;

} // namespace CoSCHenshinLocal

CoSCHenshin::CoSCHenshin(const MGC_CNTRL* control) {
    if (control) {
        m_side = control->side;
        m_other = control->otherSide;
    }
}

bool CoSCHenshin::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart) {
        m_resume = kFinished;
        return false;
    }
    // Finished is the default, so the early return below ends in this same run; m_resume becomes 1
    // only once the message is certain.
    m_resume = kFinished;
    const GameWork::Param* caster = GetSlot(m_side)->param;
    const GameWork::Param* target = GetSlot(m_other)->param;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!caster || !target || !game) return false;
    m_resume = 1;
    return game->MessageWaitString(GetText(CoSCHenshinLocal::kTransformed), 0,
                             {QXFramework::String_Arg(caster->name), QXFramework::String_Arg(target->name)});
}

} // namespace Battle
