#include "battle/standins/CoBcmdBattleOder.h"

#include "battle/rules/state/BattleState.h"
#include "battle/standins/StandInMakers.h"

namespace Battle {

void CoBcmdBattleOder::Step(const QXFramework::Behaviour::Ptr&) {
    const int first = Makers::firstMove() & 1;
    GetSide(first).defending = 0;
    GetSide(first ^ 1).defending = 1;
}

} // namespace Battle
