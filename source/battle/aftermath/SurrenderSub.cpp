/*
 * Starts the surrender sequence as a coroutine, allocated through QX::Allocator; false means no
 * behaviour was given and nothing runs.
 */
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/CoSurrenderSub.h"

namespace Battle {

bool CoBedMain::SurrenderSub(const BehaviourPtr& behaviour, int winner, int loser) {
    if (!behaviour) return false;
    behaviour->GetCoroutines().Start(
        std::allocate_shared<CoSurrenderSub>(QX::Allocator<CoSurrenderSub>(), winner, loser));
    return true;
}

} // namespace Battle
