/*
 * Reaches one shared object through the service holder and forwards its piece call to the game's
 * own function.
 */
#include "game/standins/FighterStandIns.h"

#include "foundation/core/Service.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/script/GameBehaviour.h"

namespace Game {

FighterStandIns& FighterStandIns::Get() {
    return Utility::Service<FighterStandIns>::Get();
}

bool FighterStandIns::PlayerObject(QXFramework::Behaviour& behaviour, int player, int mode, int flag) {
    // The Game:: prefix is needed: the bare name would find this method and call itself without
    // end.
    return Game::PlayerObject(behaviour, player, mode, flag);
}

} // namespace Game
