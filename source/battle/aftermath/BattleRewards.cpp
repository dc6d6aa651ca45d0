#include "battle/aftermath/BattleRewards.h"

namespace Battle {

// Stand-ins until the rewards land: nothing is started.
RewardCo AddMoney(const QXFramework::Behaviour::Ptr&, int, int) { return nullptr; }

RewardCo GetVillageDaughters(const QXFramework::Behaviour::Ptr&, int, int) { return nullptr; }

RewardCo GetMonsterLost(const QXFramework::Behaviour::Ptr&, int, int, int) { return nullptr; }

} // namespace Battle
