// Seal (GameWork::Magic::Tukaunan): a seal in the player's language appears, a great seal shrinks
// and turns down onto the target while the board shakes; the caller seals the target's items and
// magic.
#pragma once

#include "gamework/magic/CoStatusSpell.h"

namespace GameWork {

class CoTukaunan : public CoStatusSpell {
public:
    CoTukaunan(int caster, int target);

protected:
    bool Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr& self) override;
    int FinalPose() const override { return 1; }
};

} // namespace GameWork
