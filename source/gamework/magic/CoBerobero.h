// Sozzle (GameWork::Magic::Berobero): a bottle appears beside the target, pours, and the target
// staggers; then a Nonap Beast the target holds may block the spell (its scene plays). The caller
// makes the target drunk unless Magic::drunkBlocked says the spell was blocked.
#pragma once

#include "gamework/magic/CoStatusSpell.h"

namespace GameWork {

class CoBerobero : public CoStatusSpell {
public:
    CoBerobero(int caster, int target);

protected:
    bool Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr& self) override;
    int FinalPose() const override { return Blocked() ? kNoPose : kDrunkPose; }
    void Ended() override;

private:
    static constexpr int kDrunkPose = 11;
};

} // namespace GameWork
