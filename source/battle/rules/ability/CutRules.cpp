/*
 * Computes each HP cut from the fighter's current HP and leaves the record unchanged.
 */
#include "battle/rules/ability/CutRules.h"

#include "foundation/records/Param.h"

namespace Battle {

// Multiplying before dividing keeps precision: 5 HP gives 15 / 4 = 3.
int ExploitCut(const GameWork::Param& victim) { return victim.hp * 3 / 4; }

int VitalStrikeCut(const GameWork::Param& victim) { return victim.hp * 7 / 8; }

int RampageCut(const GameWork::Param& fighter) { return fighter.hp / 2; }

} // namespace Battle
