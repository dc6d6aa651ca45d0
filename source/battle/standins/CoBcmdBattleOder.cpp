#include "battle/standins/CoBcmdBattleOder.h"

#include "battle/choice/plates/CommandPlates.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/state/BattleState.h"
#include "battle/standins/StandInMakers.h"

namespace Battle {

void CoBcmdBattleOder::Step(const QXFramework::Behaviour::Ptr& self) {
    const int first = Makers::firstMove() & 1;
    GetSide(first).defending = 0;
    GetSide(first ^ 1).defending = 1;
    // The coin toss builds the plates of the first exchange.
    InitCommandPlates(dynamic_cast<BattleBehaviour*>(self.get()));
}

} // namespace Battle
