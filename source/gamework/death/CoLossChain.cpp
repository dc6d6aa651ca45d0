/*
 * Loops over m_resume: below kChain it calls Before, at kChain it draws for the next step, and at
 * kLossEnded it reads lossResult to stop or go on. Whatever returns false is followed up in the
 * same call.
 */
#include "gamework/death/CoLossChain.h"

#include "random/CRandom.h"
#include "gamework/death/Death.h"

namespace GameWork {

// An override must also reach kChain in the end: returning false below it makes the loop call
// Before again at once.
bool CoLossChain::Before(QXFramework::Behaviour&) {
    m_resume = kChain;
    return false;
}

bool CoLossChain::operator()(QXFramework::Behaviour::Ptr self) {
    Death& death = Death::GetInstance();
    for (;;) {
        if (m_resume < 0) return false;
        if (m_resume < kChain) {
            if (Before(*self)) return true;
            if (m_resume < kChain) continue;
            passCount = 0;
            m_step = 0;
        }
        switch (m_resume) {
        case kChain: {
            if (m_step == m_steps.size()) {
                m_step = 0;
                if (++passCount >= kPasses) {
                    death.lossResult = 0;
                    m_resume = kFinished;
                    return false;
                }
            }
            const std::size_t step = m_step++;
            const ChainStep& chance = m_steps[step];
            if (CRandom::Rand() % chance.range >= chance.below) continue;
            // Set before StartLoss, so that a loss that ends at once and one that yields are both
            // judged at kLossEnded.
            m_resume = kLossEnded;
            if (StartLoss(death, *self, int(step))) return true;
            continue;
        }
        case kLossEnded:
            if (death.lossResult != 0) {
                m_resume = kFinished;
                return false;
            }
            // m_step already points past this loss, so the pass goes on with the next step.
            m_resume = kChain;
            continue;
        default:
            return false;
        }
    }
}

} // namespace GameWork
