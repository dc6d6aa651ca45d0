/*
 * Gives a status in three resumable steps: the message, the resistance check as a child coroutine,
 * then the setting and the recalculated parameters. The child's answer comes back through the
 * global StatusResisted, not through a return value. The starters at the end only wrap the
 * coroutine for the owner's stack.
 */
#include "battle/state/CoBsSetStatus.h"

#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/status/StatusMessageTable.h"
#include "battle/rules/status/StatusRules.h"
#include "battle/state/CoDenyStatus.h"
#include "foundation/records/Param.h"
#include "foundation/text/GameText.h"
#include "game/rules/Fighters.h"

namespace Battle {

namespace CoBsSetStatusLocal {
// The message waits for the player and closes its window.
constexpr unsigned kStatusMessageFlags = 0;

enum Step { kStart = 0, kDeny = 1, kSetting = 2 };
} // namespace CoBsSetStatusLocal

CoBsSetStatus::CoBsSetStatus(Game::GameBehaviour& owner, int slot, BST status, bool withMessage)
    : m_owner(owner), m_slot(slot), m_status(status), m_withMessage(withMessage) {
    // A slot without a fighter leaves both pointers null; the first step then ends the coroutine.
    if (GameWork::Param* param = GetSlot(slot)->param) {
        m_statusArray = &param->status;
        m_btStat = &param->bt_stat;
    }
}

bool CoBsSetStatus::Finish() {
    m_resume = kFinished;
    return false;
}

bool CoBsSetStatus::operator()(QXFramework::Behaviour::Ptr) {
    const GameWork::Param* param = GetSlot(m_slot)->param;
    switch (m_resume) {
    case kStart: {
        // A fighter who is down takes no status and is told nothing.
        if (!param || param->hp <= 0) return Finish();
        // Moved on before the message, so that a yield resumes at the resistance check and the
        // message is not shown twice.
        m_resume = CoBsSetStatusLocal::kDeny;
        // Guards the table index. A status outside the table only loses its message; the steps
        // after it still run.
        const bool known = m_status >= 0 && m_status < kStatusCount;
        if (m_withMessage && known) {
            const TextID text = StatusMessageTable[static_cast<std::size_t>(m_status)];
            if (m_owner.MessageWaitString(GetText(text), CoBsSetStatusLocal::kStatusMessageFlags,
                                          {QXFramework::String_Arg(param->name)}))
                return true;
        }
        [[fallthrough]];
    }
    case CoBsSetStatusLocal::kDeny:
        m_resume = CoBsSetStatusLocal::kSetting;
        // The child must finish before the setting step reads its answer, so this step yields
        // right after starting it.
        m_owner.StartCo(Game::GameBehaviour::MakeCo<CoDenyStatus>(m_owner, m_slot, m_status, m_withMessage));
        return true;
    case CoBsSetStatusLocal::kSetting:
        // The child writes this global on each of its exits, so the value belongs to this status
        // and not to an earlier one.
        if (StatusResisted == 1) return Finish();
        ApplyStatusSetting(m_slot, m_status);
        // Must follow the setting, so that the parameters are worked out with the new status in
        // place.
        Game::CalcFighterParam(GetSlot(m_slot)->fighter);
        return Finish();
    default:
        return Finish();
    }
}

bool BsSetStatus(Game::GameBehaviour& owner, int slot, BST status, bool withMessage) {
    return owner.StartCo(Game::GameBehaviour::MakeCo<CoBsSetStatus>(owner, slot, status, withMessage));
}

std::shared_ptr<QXFramework::Behaviour::Co> BsSetStatusHandle(Game::GameBehaviour& owner, int slot,
                                                              BST status, bool withMessage) {
    return owner.HandleCo<QXFramework::Behaviour::Co>(
        Game::GameBehaviour::MakeCo<CoBsSetStatus>(owner, slot, status, withMessage));
}

} // namespace Battle
