/*
 * Takes both sides' commands from a maker.
 */
#include "battle/standins/CoBcmdSelCommand.h"

#include "battle/rules/state/BattleState.h"
#include "battle/standins/StandInMakers.h"

namespace Battle {

void CoBcmdSelCommand::Step(const QXFramework::Behaviour::Ptr&) {
    const int acting = GetSide(0).defending ? 1 : 0;
    const std::array<std::int32_t, 2> chosen = Makers::commands(acting);
    // The pair is ordered acting, then defending: when side 1 acts, chosen[0] goes to side 1 and
    // chosen[1] to side 0.
    GetSide(acting).command = BT_C(chosen[0]);
    GetSide(acting ^ 1).command = BT_C(chosen[1]);
}

} // namespace Battle
