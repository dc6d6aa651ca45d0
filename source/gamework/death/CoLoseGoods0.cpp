#include "gamework/death/CoLoseGoods0.h"

#include "framework/random/CRandom.h"
#include "gamework/death/Death.h"

namespace GameWork {

namespace {

enum Resume : int { kStart = 0, kChoose, kLossEnded };

constexpr int kPasses = 3;
constexpr int kLossCount = 1;
constexpr int kPocketCount = 3;

// Per step of a pass: the draw is taken modulo `range` and succeeds below `below`. With everything
// available the steps take a village 10 % of the time, a treasure, field magic, items or money 20 %
// each, equipment 10 %.
struct ChainStep {
    unsigned int range;
    unsigned int below;
};
constexpr ChainStep kSteps[] = {{100, 10}, {90, 20}, {70, 20}, {50, 20}, {30, 20}, {10, 10}};
constexpr int kStepCount = int(sizeof(kSteps) / sizeof(kSteps[0]));

bool StartLoss(Death& death, QXFramework::Behaviour& behaviour, int step, int player) {
    switch (step) {
    case 0:
        return death.lose_village(behaviour, player, 0);
    case 1:
        return death.lose_treasure(behaviour, player, 0, 0);
    case 2:
        return death.lose_magic(behaviour, player, kPocketCount, 0);
    case 3:
        return death.lose_item(behaviour, player, kPocketCount, 0);
    case 4:
        return death.lose_money(behaviour, player, kLossCount, 0);
    default:
        return death.lose_arms(behaviour, player, 0);
    }
}

} // namespace

bool CoLoseGoods0::operator()(QXFramework::Behaviour::Ptr self) {
    Death& death = Death::GetInstance();
    for (;;) {
        switch (m_resume) {
        case kStart:
            passCount = 0;
            m_step = 0;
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
