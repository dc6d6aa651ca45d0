/*
 * Starts the three reward coroutines through one template, so they differ only in class and
 * arguments. The stack and the caller share ownership of the coroutine, which lets the caller
 * still look at it after it has finished.
 */
#include "battle/aftermath/BattleRewards.h"

#include "battle/aftermath/CoAddMoney.h"
#include "battle/aftermath/CoGetMonsterLost.h"
#include "battle/aftermath/CoGetVillageDaughters.h"

namespace Battle {

namespace BattleRewardsLocal {

template <class C, class... Args>
RewardCo StartReward(const QXFramework::Behaviour::Ptr& behaviour, Args... args) {
    // Checked before anything is allocated, so a null behaviour costs nothing and yields a null
    // result.
    if (!behaviour) return nullptr;
    auto co = std::allocate_shared<C>(QX::Allocator<C>(), args...);
    behaviour->GetCoroutines().Start(co);
    return co;
}

} // namespace BattleRewardsLocal

RewardCo AddMoney(const QXFramework::Behaviour::Ptr& behaviour, int slot, int amount) {
    return BattleRewardsLocal::StartReward<CoAddMoney>(behaviour, slot, amount);
}

RewardCo GetVillageDaughters(const QXFramework::Behaviour::Ptr& behaviour, int winner, int loser) {
    return BattleRewardsLocal::StartReward<CoGetVillageDaughters>(behaviour, winner, loser);
}

RewardCo GetMonsterLost(const QXFramework::Behaviour::Ptr& behaviour, int winner, int monster, int mode) {
    return BattleRewardsLocal::StartReward<CoGetMonsterLost>(behaviour, winner, monster, mode);
}

} // namespace Battle
