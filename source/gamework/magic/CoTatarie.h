// Haunt (GameWork::Magic::Tatarie): a ghost rises over the target and sinks into it, squashing as
// it goes; the caller has the target possessed.
#pragma once

#include "gamework/magic/CoStatusSpell.h"

namespace GameWork {

class CoTatarie : public CoStatusSpell {
public:
    CoTatarie(int caster, int target);

protected:
    bool Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr& self) override;
    int FinalPose() const override { return 1; }
};

} // namespace GameWork
