/*
 * Reduces one raw CRandom number to a table index, a spell number or a turn count, while
 * StatusAfterSpell draws nothing.
 */
#include "gamework/rules/DevilEventDraws.h"

#include "random/CRandom.h"

namespace GameWork::DevilEventDraws {

int DrawDebilitateStatus() {
    const unsigned draw = CRandom::Rand() % unsigned(kDebilitateStatuses.size());
    return kDebilitateStatuses[draw];
}

int StatusAfterSpell(int status, bool sleepBlocked, bool drunkBlocked) {
    if ((status == kSleep && sleepBlocked) || (status == kDrunk && drunkBlocked)) return kNoStatus;
    return status;
}

int DrawRoughUpSpell() {
    return int(CRandom::Rand() % unsigned(kRoughUpSpells));
}

// The + 1 keeps the longest closing reachable: remainders run 0 to 5, giving 13 to 18.
int DrawClosedTurns() {
    return int(CRandom::Rand() % unsigned(kMostClosedTurns - kFewestClosedTurns + 1)) + kFewestClosedTurns;
}

} // namespace GameWork::DevilEventDraws
