// Sore Feet (GameWork::Magic::Uriri): a burst at the target's feet, which limps and then stands
// again; the caller gives it a footsore.
#pragma once

#include "gamework/magic/CoStatusSpell.h"

namespace GameWork {

class CoUriri : public CoStatusSpell {
public:
    CoUriri(int caster, int target);

protected:
    bool Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr& self) override;
    int FinalPose() const override { return 1; }
};

} // namespace GameWork
