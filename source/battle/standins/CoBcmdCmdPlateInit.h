// The command plates of a new action. Stand-in of the plates: both sides' disabled-command masks
// and forced-surrender flags are cleared.
#pragma once

#include "battle/standins/InstantStep.h"

namespace Battle {

class CoBcmdCmdPlateInit : public InstantStep {
protected:
    void Step(const QXFramework::Behaviour::Ptr& self) override;
};

} // namespace Battle
