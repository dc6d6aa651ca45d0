/*
 * Decides in the first call and stores the verdict in itemCheckResult, which the caller reads once
 * the coroutine has ended. Only a refusal that is not quiet needs the second step.
 */
#include "gamework/village/VillageCoCheckVillageItem.h"

#include "foundation/records/Param.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/VillageRules.h"

namespace GameWork {

namespace VillageCoCheckVillageItemLocal {
constexpr int kSealedSlot = 7;
constexpr TextID kSealedText = 2484;
constexpr TextID kUnusableText = 2482;
constexpr int kListSlot = 4;
} // namespace VillageCoCheckVillageItemLocal

bool Village::CoCheckVillageItem::operator()(QXFramework::Behaviour::Ptr) {
    using namespace VillageCoCheckVillageItemLocal;
    Village& v = m_village;
    switch (m_resume) {
    case kCheck: {
        const Param* param = Game::GetFighterParams(Acting()).second;
        // Without fighter parameters the player counts as not sealed, and the item alone decides.
        const bool sealed = param && param->status[kSealedSlot] != 0;
        const bool usable = m_item == VillageRules::kCharmPotion || m_item == VillageRules::kGagGift ||
                            m_item == VillageRules::kHoneytrap;
        if (!sealed && usable) {
            v.itemCheckResult = 0;
            m_resume = kFinished;
            return false;
        }
        // Written before the quiet test, so both kinds of refusal report -1.
        v.itemCheckResult = -1;
        if (m_quiet != 0) {
            m_resume = kFinished;
            return false;
        }
        m_resume = kShown;
        // The seal takes precedence: a sealed player choosing the Charm Potion sees kSealedText.
        // If no typing was pushed there is nothing to wait for, and the cursor is read in this
        // same call.
        if (v.WindowTextOutStringId(0, sealed ? kSealedText : kUnusableText, GetMessageSpeed(), 0, 0.0f,
                                    0.0f))
            return true;
        [[fallthrough]];
    }
    case kShown:
        Game::GameBehaviour::GetSelCursor(kListSlot);
        m_resume = kFinished;
        return false;
    default:
        return false;
    }
}

} // namespace GameWork
