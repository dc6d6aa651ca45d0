/*
 * Shows two messages one after the other. Each step stores the next one in m_resume before it
 * opens its message and returns true to wait; when there is nothing to wait for, it falls through
 * to the next step in the same call. The amount is only displayed here, never added.
 */
#include "battle/aftermath/CoAddMoney.h"

#include "battle/aftermath/PushedAbove.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"

namespace Battle {

namespace CoAddMoneyLocal {
enum Step : int { kAnnounce = 0, kCash, kDone };
constexpr TextID kTextAcquired = 486;
} // namespace CoAddMoneyLocal

bool CoAddMoney::operator()(QXFramework::Behaviour::Ptr self) {
    // Null on a behaviour of another class; both messages are then skipped and the coroutine
    // finishes on its first call.
    auto* battle = dynamic_cast<BattleBehaviour*>(self.get());
    switch (m_resume) {
    case CoAddMoneyLocal::kAnnounce: {
        m_resume = CoAddMoneyLocal::kCash;
        const GameWork::Param* param = GetSlot(m_slot)->param;
        // A slot without a record is announced with an empty name.
        const Game::GameBehaviour::TextArgs args{QXFramework::String_Arg(param ? param->name : std::string()),
                                                 QXFramework::String_Arg::FromNumber(m_amount)};
        if (battle && battle->MessageWaitString(GetText(CoAddMoneyLocal::kTextAcquired), 1, args)) return true;
        [[fallthrough]];
    }
    case CoAddMoneyLocal::kCash:
        m_resume = CoAddMoneyLocal::kDone;
        if (battle && battle->BtMsgNowMoney(m_slot, 2) && PushedAbove(*self, this)) return true;
        [[fallthrough]];
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle
