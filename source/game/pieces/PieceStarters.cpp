/*
 * Finds the turn cycle by run-time type, taking the first match in the Main's order, and starts
 * the board sprites' coroutine through its maker.
 */
#include "game/pieces/PieceStarters.h"

#include "framework/script/Main.h"
#include "game/script/PieceSceneSteps.h"
#include "game/turn/MainLoop.h"

namespace Game {

std::shared_ptr<MainLoop> FindMainLoop(const QXFramework::Main& main) {
    for (const auto& behaviour : main.GetBehaviours())
        if (auto loop = std::dynamic_pointer_cast<MainLoop>(behaviour)) return loop;
    return nullptr;
}

bool InitSprite(GameBehaviour& behaviour) {
    return behaviour.CallCo(Makers::initSprite());
}

} // namespace Game
