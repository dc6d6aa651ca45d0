/*
 * Shows a label and then the amount as two waiting steps, each storing its successor before the
 * call. If a call has nothing to wait for, the next step runs at once.
 */
#include "battle/services/CoBtMsgNowMoney.h"

#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"
#include "foundation/text/GameText.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

namespace CoBtMsgNowMoneyLocal {

constexpr int kMessageSlot = 0;
constexpr TextID kCurrentCash = 518;
constexpr TextID kCashAmount = 519;

} // namespace CoBtMsgNowMoneyLocal

bool CoBtMsgNowMoney::operator()(QXFramework::Behaviour::Ptr self) {
    const GameWork::Param* param = GetSlot(m_slot)->param;
    switch (m_resume) {
    case kType:
        m_resume = kAmount;
        if (self->WindowTextOutStringId(CoBtMsgNowMoneyLocal::kMessageSlot, CoBtMsgNowMoneyLocal::kCurrentCash, QXFramework::Behaviour::GetMessageSpeed(), 0,
                                        0.0f, 0.0f))
            return true;
        [[fallthrough]];
    case kAmount:
        m_resume = kDone;
        if (auto* game = dynamic_cast<Game::GameBehaviour*>(self.get()); game && param) {
            // Money is read only at this step, so the amount shown is the one held after the
            // label.
            const int money = param->money;
            // The last argument marks debt: -200 passes 1, while 0 and above pass 0. Without a
            // fighter record the amount is left out.
            if (game->MessageWait(CoBtMsgNowMoneyLocal::kCashAmount, unsigned(m_flags), {QXFramework::String_Arg::FromNumber(money)},
                                  money < 0 ? 1 : 0))
                return true;
        }
        [[fallthrough]];
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle
