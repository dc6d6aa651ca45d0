/*
 * Starts the level-up direction as a coroutine on the behaviour; false means nothing was started,
 * so there is nothing to wait for.
 */
#include "battle/aftermath/CoBedMain.h"

#include "battle/aftermath/CoLevelupDrctn.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

bool CoBedMain::LevelupDrctn(const BehaviourPtr& behaviour, int slot, int levels) {
    if (!behaviour || levels <= 0) return false;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoLevelupDrctn>(slot, levels));
    return true;
}

} // namespace Battle
