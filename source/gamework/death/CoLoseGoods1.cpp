/*
 * Puts a prologue in front of the shared chain and supplies its three kinds of loss. Before is
 * entered once for each of its resume points, whether or not Show made it yield, until it sets
 * kChain; from then on the base class draws and calls StartLoss.
 */
#include "gamework/death/CoLoseGoods1.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "gamework/death/Death.h"
#include "gamework/death/LossMessage.h"
#include "gamework/rules/Goods.h"

namespace GameWork {

namespace CoLoseGoods1Local {

enum Resume : int { kStart = 0, kPocketsShown, kMoneyShown };

constexpr TextID kTextPockets = 2401;
constexpr TextID kTextMoney = 2399;
constexpr int kWholeStack = 1;

// Per step of a pass: a village, a treasure stack, equipment, a third of the time each with
// everything available.
constexpr CoLossChain::ChainStep kSteps[] = {{30, 10}, {20, 10}, {10, 10}};

} // namespace CoLoseGoods1Local

CoLoseGoods1::CoLoseGoods1(int player) : CoLossChain(player, CoLoseGoods1Local::kSteps) {}

bool CoLoseGoods1::Before(QXFramework::Behaviour& self) {
    PlayerParam& player = GetPlayerParam(m_player);
    switch (m_resume) {
    case kStart: {
        // Both lists are emptied ahead of their message, whereas the money stays until its own
        // message has been given the amount.
        player.item = {};
        player.magic = {};
        Goods& goods = Goods::GetInstance();
        goods.SortItems(m_player);
        goods.SortMagic(m_player);
        m_resume = CoLoseGoods1Local::kPocketsShown;
        return LossMessage::Show(self, CoLoseGoods1Local::kTextPockets, m_player, 0, {});
    }
    case CoLoseGoods1Local::kPocketsShown:
        // Without money there is no second message, and a debt is left as it is: -500 stays -500.
        if (player.p.money <= 0) {
            m_resume = kChain;
            return false;
        }
        m_resume = CoLoseGoods1Local::kMoneyShown;
        return LossMessage::Show(self, CoLoseGoods1Local::kTextMoney, m_player, 0, {QXFramework::String_Arg::FromNumber(player.p.money)});
    default:
        player.p.money = 0;
        m_resume = kChain;
        return false;
    }
}

// The step is the index into kSteps, so the cases must keep the order of that table.
bool CoLoseGoods1::StartLoss(Death& death, QXFramework::Behaviour& behaviour, int step) {
    switch (step) {
    case 0:
        return death.lose_village(behaviour, m_player, 0);
    case 1:
        return death.lose_treasure(behaviour, m_player, 0, CoLoseGoods1Local::kWholeStack);
    default:
        return death.lose_arms(behaviour, m_player, 0);
    }
}

} // namespace GameWork
