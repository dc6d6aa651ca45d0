#include "gamework/death/CoLoseGoods1.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/random/CRandom.h"
#include "gamework/death/Death.h"
#include "gamework/death/LossMessage.h"
#include "gamework/rules/Goods.h"

namespace GameWork {

namespace {

enum Resume : int { kStart = 0, kPocketsShown, kMoneyShown, kChoose, kLossEnded };

constexpr TextID kTextPockets = 2401;
constexpr TextID kTextMoney = 2399;
constexpr int kPasses = 3;
constexpr int kWholeStack = 1;

// Per step of a pass: the draw modulo `range` succeeds below `below`: a village, a treasure stack,
// equipment, a third of the time each with everything available.
struct ChainStep {
    unsigned int range;
    unsigned int below;
};
constexpr ChainStep kSteps[] = {{30, 10}, {20, 10}, {10, 10}};
constexpr int kStepCount = int(sizeof(kSteps) / sizeof(kSteps[0]));

bool StartLoss(Death& death, QXFramework::Behaviour& behaviour, int step, int player) {
    switch (step) {
    case 0:
        return death.lose_village(behaviour, player, 0);
    case 1:
        return death.lose_treasure(behaviour, player, 0, kWholeStack);
    default:
        return death.lose_arms(behaviour, player, 0);
    }
}

} // namespace

bool CoLoseGoods1::operator()(QXFramework::Behaviour::Ptr self) {
    Death& death = Death::GetInstance();
    PlayerParam& player = GetPlayerParam(m_player);
    for (;;) {
        switch (m_resume) {
        case kStart: {
            passCount = 0;
            m_step = 0;
            player.item = {};
            player.magic = {};
            Goods& goods = Goods::GetInstance();
            goods.SortItems(m_player);
            goods.SortMagic(m_player);
            m_resume = kPocketsShown;
            if (LossMessage::Show(*self, kTextPockets, m_player, 0, {})) return true;
            continue;
        }
        case kPocketsShown:
            if (player.p.money <= 0) {
                m_resume = kChoose;
                continue;
            }
            m_resume = kMoneyShown;
            if (LossMessage::Show(*self, kTextMoney, m_player, 0, {QXFramework::String_Arg::FromNumber(player.p.money)}))
                return true;
            continue;
        case kMoneyShown:
            player.p.money = 0;
            m_resume = kChoose;
            continue;
        case kChoose: {
            if (m_step == kStepCount) {
                m_step = 0;
                if (++passCount >= kPasses) {
                    death.lossResult = 0;
                    m_resume = kFinished;
                    return false;
                }
            }
            const int step = m_step++;
            const ChainStep& chance = kSteps[step];
            if (CRandom::Rand() % chance.range >= chance.below) continue;
            m_resume = kLossEnded;
            if (StartLoss(death, *self, step, m_player)) return true;
            continue;
        }
        case kLossEnded:
            if (death.lossResult != 0) {
                m_resume = kFinished;
                return false;
            }
            m_resume = kChoose;
            continue;
        default:
            return false;
        }
    }
}

} // namespace GameWork
