#include "game/standins/FighterStandIns.h"

#include "foundation/core/Service.h"
#include "game/script/GameBehaviour.h"

namespace Game {

FighterStandIns& FighterStandIns::Get() {
    return Utility::Service<FighterStandIns>::Get();
}

bool FighterStandIns::PlayerObject(QXFramework::Behaviour&, int, int, int) {
    return false;
}

} // namespace Game
