// The permission to fight. Stand-in of the choice steps: the skip flag comes from
// Battle::Makers::skipFight (0 by default: the fight takes place).
#pragma once

#include "battle/standins/InstantStep.h"

namespace Battle {

class CoBcmdPermission : public InstantStep {
protected:
    void Step(const QXFramework::Behaviour::Ptr& self) override;
};

} // namespace Battle
