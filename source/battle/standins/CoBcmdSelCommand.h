// The command selection of one action. Stand-in of the choice steps: the acting side's and the
// defending side's commands come from Battle::Makers::commands (attack against defend by default).
#pragma once

#include "battle/standins/InstantStep.h"

namespace Battle {

class CoBcmdSelCommand : public InstantStep {
protected:
    void Step(const QXFramework::Behaviour::Ptr& self) override;
};

} // namespace Battle
