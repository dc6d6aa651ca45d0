// Curse (GameWork::Magic::Dorie): a curse gathers over the target, which reels and then stands
// again; the caller curses it.
#pragma once

#include "gamework/magic/CoStatusSpell.h"

namespace GameWork {

class CoDorie : public CoStatusSpell {
public:
    CoDorie(int caster, int target);

protected:
    bool Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr& self) override;
    int FinalPose() const override { return 1; }
};

} // namespace GameWork
