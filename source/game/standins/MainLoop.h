// The turn cycle of the board game, the board mode's first behaviour.
// Stand-in until the turn-cycle issue: a behaviour that does nothing, frame after frame.
#pragma once

#include "game/script/GameBehaviour.h"

#include <memory>

namespace Game {

class MainLoop : public GameBehaviour {
public:
    static std::shared_ptr<MainLoop> Create();
    bool operator()(QXFramework::Behaviour::Ptr) override { return true; }
};

} // namespace Game
