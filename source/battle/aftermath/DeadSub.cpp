/*
 * Starts the CoDeadSub coroutine for a winner and a loser; without a behaviour it starts nothing
 * and returns false.
 */
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/CoDeadSub.h"

namespace Battle {

bool CoBedMain::DeadSub(const BehaviourPtr& behaviour, int winner, int loser) {
    if (!behaviour) return false;
    behaviour->GetCoroutines().Start(
        std::allocate_shared<CoDeadSub>(QX::Allocator<CoDeadSub>(), winner, loser));
    return true;
}

} // namespace Battle
