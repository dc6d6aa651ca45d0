/*
 * Rolls the shield's resistance once and reports it through StatusResisted, which CoBsSetStatus
 * reads when it resumes. Every way out goes through Finish, so the answer is always written.
 */
#include "battle/state/CoDenyStatus.h"

#include "battle/influence/InfluenceSupport.h"
#include "battle/present/EquipSpark.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/status/StatusMessageTable.h"
#include "battle/rules/status/StatusRules.h"
#include "foundation/text/GameText.h"
#include "gamework/rules/GoodsCategory.h"

namespace Battle {

namespace CoDenyStatusLocal {
constexpr unsigned kDispelMessageFlags = 0;
constexpr int kAnswered = 1;
} // namespace CoDenyStatusLocal

bool CoDenyStatus::Finish(bool resisted) {
    // Writing 0 matters as much as writing 1: it clears the answer of an earlier status.
    StatusResisted = resisted ? 1 : 0;
    m_resume = kFinished;
    return false;
}

bool CoDenyStatus::operator()(QXFramework::Behaviour::Ptr self) {
    // Tested before the roll, because coming back from the message must not roll again.
    if (m_resume == CoDenyStatusLocal::kAnswered) return Finish(true);
    if (!RollHeroShield(m_slot, m_status)) return Finish(false);
    // A silent status is resisted without spark or message, in a single call.
    if (!m_withMessage) return Finish(true);
    PlaySparkAtEquip(self, m_slot, true);
    m_resume = CoDenyStatusLocal::kAnswered;
    if (m_owner.MessageWaitString(GetText(kStatusDispelledText), CoDenyStatusLocal::kDispelMessageFlags,
                                  {Influence::GoodsArg(GameWork::kGoodsShield, kHeroShield)}))
        return true;
    return Finish(true);
}

} // namespace Battle
