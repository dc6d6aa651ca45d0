// Time Out (GameWork::Magic::Fugutirin): a clock rings over the target, which then reels; the
// caller paralyses it.
#pragma once

#include "gamework/magic/CoStatusSpell.h"

namespace GameWork {

class CoFugutirin : public CoStatusSpell {
public:
    CoFugutirin(int caster, int target);

protected:
    bool Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr& self) override;
};

} // namespace GameWork
