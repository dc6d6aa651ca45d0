/*
 * Works through items, magic and money in a fixed order, as a chain of steps that fall through to
 * one another. A step leaves the function only when its message has to be waited for; the next
 * entry then continues with the following loss. A mask of 5 therefore clears items, passes over
 * magic and clears money.
 */
#include "battle/services/CoBtClearBelong.h"

#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/services/CoBtMsgNowMoney.h"
#include "battle/services/BattleServices.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

namespace CoBtClearBelongLocal {

constexpr TextID kItemsLost = 540;
constexpr TextID kMagicLost = 541;
constexpr TextID kMoneyLost = 517;

} // namespace CoBtClearBelongLocal

bool CoBtClearBelong::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    GameWork::Param* param = GetSlot(m_slot)->param;
    // False means there is nothing to wait for, as in silent mode or without a fighter record, and
    // the caller falls through to its next step.
    const auto say = [&](TextID text, unsigned flags) {
        return m_message && game && param &&
               game->MessageWait(text, flags, {QXFramework::String_Arg(param->name)});
    };
    switch (m_resume) {
    case kItems:
        // The next step is stored before the message starts, so that a resume does not clear and
        // announce the same loss again.
        m_resume = kMagic;
        if (m_mask & kLoseItems) {
            if (GameWork::PlayerParam* player = GetSlotPlayerParam(m_slot)) {
                player->item.fill(0);
                player->n_item = 0;
                if (say(CoBtClearBelongLocal::kItemsLost, 0)) return true;
            }
        }
        [[fallthrough]];
    case kMagic:
        m_resume = kMoney;
        if (m_mask & kLoseMagic) {
            if (GameWork::PlayerParam* player = GetSlotPlayerParam(m_slot)) {
                player->magic.fill(0);
                player->n_magic = 0;
                if (say(CoBtClearBelongLocal::kMagicLost, 0)) return true;
            }
        }
        [[fallthrough]];
    case kMoney:
        m_resume = kDone;
        // Money of 0 or less (debt) stays, and nothing is said of it.
        if ((m_mask & kLoseMoney) && param && param->money > 0) {
            param->money = 0;
            if (m_message) {
                m_resume = kCash;
                if (say(CoBtClearBelongLocal::kMoneyLost, 1)) return true;
            }
        }
        // Only a money loss with messages on has set kCash; in the other cases the cash display is
        // skipped.
        if (m_resume != kCash) break;
        [[fallthrough]];
    case kCash:
        // Once the cash coroutine has ended, the next entry finds kDone and finishes.
        m_resume = kDone;
        self->GetCoroutines().Start(
            std::allocate_shared<CoBtMsgNowMoney>(QX::Allocator<CoBtMsgNowMoney>(), m_slot, 2));
        return true;
    default:
        break;
    }
    m_resume = kFinished;
    return false;
}

} // namespace Battle
