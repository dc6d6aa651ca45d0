// What the status and damage services call to show a fighter: the piece poses (by default
// Game::PlayerObject of game/pieces). (The coroutines these services start come from the makers of
// game/script/CoMakers.h.) The services reach them through Utility::Service<FighterPoses>, so a
// test binds its own through a Scope.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace Game {

class FighterPoses {
public:
    using Co = QXFramework::Behaviour::Co;

    virtual ~FighterPoses() = default;

    // The bound implementation (the game's when none is bound).
    static FighterPoses& Get();

    // Game::PlayerObject (behaviour, player, mode, flag): sets the player's piece to a pose; pushes
    // its coroutine and runs the first step at once, true while it still runs.
    virtual bool PlayerObject(QXFramework::Behaviour& behaviour, int player, int mode, int flag);
};

} // namespace Game
