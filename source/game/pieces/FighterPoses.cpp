/*
 * Forwards calls made through the FighterPoses service to the free function PlayerObject.
 */
#include "game/pieces/FighterPoses.h"

#include "foundation/core/Service.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/script/GameBehaviour.h"

namespace Game {

FighterPoses& FighterPoses::Get() {
    return Utility::Service<FighterPoses>::Get();
}

bool FighterPoses::PlayerObject(QXFramework::Behaviour& behaviour, int player, int mode, int flag) {
    // Without Game:: the name would find this method and recurse.
    return Game::PlayerObject(behaviour, player, mode, flag);
}

} // namespace Game
