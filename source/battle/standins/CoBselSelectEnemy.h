// The choice of the opponent. Stand-in of the choice steps: the first candidate (participant 1).
#pragma once

#include "battle/standins/InstantStep.h"

namespace Battle {

class CoBselSelectEnemy : public InstantStep {
protected:
    void Step(const QXFramework::Behaviour::Ptr& self) override;
};

} // namespace Battle
