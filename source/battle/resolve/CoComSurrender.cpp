/*
 * Settles whether the defending side's surrender succeeds before the action goes on. The flag is
 * cleared first, so both early exits leave it at 0, and only a successful decision reaches the
 * second step. Returning true suspends the coroutine, and m_resume names the case where the next
 * call continues.
 */
#include "battle/resolve/CoComSurrender.h"

#include "battle/rules/BattleDamage.h"
#include "battle/rules/SurrenderRules.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"

namespace Battle {

namespace CoComSurrenderLocal {
enum Step : int { kDecide = 0, kWindowClosed = 1 };
constexpr int kStatusSurrendered = 23;
} // namespace CoComSurrenderLocal

bool CoComSurrender::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case CoComSurrenderLocal::kDecide: {
        SurrenderFlag = 0;
        const BattleSide& defending = GetSide(m_other & 1);
        if (defending.command != BT_C_SURRENDER) {
            m_resume = kFinished;
            return false;
        }
        if (!DecideSurrender(SlotCombatant(m_acting), SlotCombatant(m_other), defending.forcedSurrender != 0)) {
            m_resume = kFinished;
            return false;
        }
        m_resume = CoComSurrenderLocal::kWindowClosed;
        // The resume point is already set, so the fighter is marked after the wait, or in this
        // same call when there is nothing to wait for.
        if (self && self->MessageWindowClose(false)) return true;
        [[fallthrough]];
    }
    case CoComSurrenderLocal::kWindowClosed: {
        BattleSlot& slot = *GetSlot(m_other);
        if (slot.param) {
            if (slot.kind == 1)
                slot.param->status[CoComSurrenderLocal::kStatusSurrendered] = 2;
            else
                slot.param->hp = 0;
        }
        SurrenderFlag = 2;
        [[fallthrough]];
    }
    default: m_resume = kFinished; return false;
    }
}

} // namespace Battle
