/*
 * Asks the skipFight maker at each step and stores its answer in SkipFlag.
 */
#include "battle/standins/CoBcmdPermission.h"

#include "battle/rules/state/BattleGlobals.h"
#include "battle/standins/StandInMakers.h"

namespace Battle {

void CoBcmdPermission::Step(const QXFramework::Behaviour::Ptr&) { SkipFlag = Makers::skipFight(); }

} // namespace Battle
