/*
 * Starts the winner's choice of what to take from a defeated player as a coroutine; false means no
 * behaviour, nothing started.
 */
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/CoSelectDeadTake.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

bool CoBedMain::SelectDeadTake(const BehaviourPtr& behaviour, int winner, int loser) {
    if (!behaviour) return false;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoSelectDeadTake>(winner, loser));
    return true;
}

} // namespace Battle
