// The introduction of the fighters. Stand-in of the choice steps: slot 1 takes the chosen opponent
// (controller kind and slot filled); no partners and no status check unless a test's maker adds them.
#pragma once

#include "battle/standins/InstantStep.h"

namespace Battle {

class CoIntroduction : public InstantStep {
public:
    explicit CoIntroduction(int chosen) : m_chosen(chosen) {}

protected:
    void Step(const QXFramework::Behaviour::Ptr& self) override;

private:
    int m_chosen;
};

} // namespace Battle
