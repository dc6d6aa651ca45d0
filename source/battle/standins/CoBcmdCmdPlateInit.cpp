/*
 * Clears both sides' command limits, so that none carries over into the new action.
 */
#include "battle/standins/CoBcmdCmdPlateInit.h"

#include "battle/rules/state/BattleState.h"

namespace Battle {

void CoBcmdCmdPlateInit::Step(const QXFramework::Behaviour::Ptr&) {
    for (BattleSide& side : State().sides) {
        side.disabledCommands = 0;
        side.forcedSurrender = 0;
    }
}

} // namespace Battle
