// The entry of the fighters' icons. Stand-in of the choice steps: nothing to show.
#pragma once

#include "battle/standins/InstantStep.h"

namespace Battle {

class CoBselSlctIcnEntry : public InstantStep {
protected:
    void Step(const QXFramework::Behaviour::Ptr& self) override;
};

} // namespace Battle
