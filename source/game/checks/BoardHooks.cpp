/*
 * Looks up the turn cycle through the behaviour's Main and installs the field frame update with it
 * as owner, falling back to the behaviour when either is absent.
 */
#include "game/checks/BoardHooks.h"

#include "framework/script/Main.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"

namespace Game {

void RestoreBoardDrawHooks(GameBehaviour& behaviour) {
    QXFramework::Main* main = behaviour.GetMain();
    std::shared_ptr<QXFramework::Behaviour> owner = main ? FindMainLoop(*main) : nullptr;
    if (!owner) owner = behaviour.shared_from_this();
    behaviour.SetDrawHooks(nullptr, Makers::fieldFrameUpdate(), owner);
}

} // namespace Game
