// The first move. Stand-in of the coin toss: the side of Battle::Makers::firstMove (0 by default)
// acts, the other side defends.
#pragma once

#include "battle/standins/InstantStep.h"

namespace Battle {

class CoBcmdBattleOder : public InstantStep {
protected:
    void Step(const QXFramework::Behaviour::Ptr& self) override;
};

} // namespace Battle
