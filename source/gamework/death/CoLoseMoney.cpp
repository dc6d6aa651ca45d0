/*
 * Fixes the amount on the first call and subtracts it after the message, in the same call when
 * Show returns false. m_amount carries the figure over the wait, so the sum announced is the sum
 * subtracted.
 */
#include "gamework/death/CoLoseMoney.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/rules/Money.h"
#include "gamework/death/Death.h"
#include "gamework/death/LossMessage.h"

#include <cstdint>

namespace GameWork {

namespace CoLoseMoneyLocal {

enum Step : int { kStart = 0, kTake };

constexpr TextID kTextMoney = 2399;

} // namespace CoLoseMoneyLocal

bool CoLoseMoney::operator()(QXFramework::Behaviour::Ptr self) {
    Death& death = Death::GetInstance();
    Param& p = GetPlayerParam(m_player).p;
    switch (m_resume) {
    case kStart: {
        if (p.money <= 0) {
            death.lossResult = 0;
            m_resume = kFinished;
            return false;
        }
        // A divisor below 1 would hand money over or divide by zero: it takes everything instead.
        const int divisor = m_divisor < 1 ? 1 : m_divisor;
        // 1000 with divisor 3 gives 333; 2 with divisor 5 gives 0, which the next line raises to
        // 1.
        m_amount = p.money / divisor;
        if (m_amount == 0) m_amount = 1;
        death.lossResult = -1;
        m_resume = CoLoseMoneyLocal::kTake;
        if (LossMessage::Show(*self, CoLoseMoneyLocal::kTextMoney, m_player, m_flags, {QXFramework::String_Arg::FromNumber(m_amount)}))
            return true;
        [[fallthrough]];
    }
    case CoLoseMoneyLocal::kTake:
        // Widened to 64 bits so that the subtraction cannot overflow before the clamp.
        p.money = Game::ClampMoney(std::int64_t(p.money) - m_amount);
        [[fallthrough]];
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace GameWork
