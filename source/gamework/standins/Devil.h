// The devil role. Stand-in until the devil issue: DevilReturn only gives the player back its own
// type (`type` from `w_type`), at once and without a scene, so that a dead devil does not stop the
// death check or the end of the game.
#pragma once

#include "foundation/core/Singleton.h"
#include "framework/script/Behaviour.h"

namespace GameWork {

class Devil : public Utility::Singleton<Devil> {
public:
    // Player 0-3 leaves the devil form; quiet 1 skips the presentation. Returns true when the
    // caller must yield until it has ended (the stand-in never does).
    bool DevilReturn(QXFramework::Behaviour& behaviour, int player, int quiet);

private:
    friend class Utility::Singleton<Devil>;
    Devil() = default;
};

} // namespace GameWork
