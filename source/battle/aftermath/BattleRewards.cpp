#include "battle/aftermath/BattleRewards.h"

#include "battle/aftermath/CoAddMoney.h"
#include "battle/aftermath/CoGetMonsterLost.h"
#include "battle/aftermath/CoGetVillageDaughters.h"

namespace Battle {

namespace {

template <class C, class... Args>
RewardCo StartReward(const QXFramework::Behaviour::Ptr& behaviour, Args... args) {
    if (!behaviour) return nullptr;
    auto co = std::allocate_shared<C>(QX::Allocator<C>(), args...);
    behaviour->GetCoroutines().Start(co);
    return co;
}

} // namespace

RewardCo AddMoney(const QXFramework::Behaviour::Ptr& behaviour, int slot, int amount) {
    return StartReward<CoAddMoney>(behaviour, slot, amount);
}

RewardCo GetVillageDaughters(const QXFramework::Behaviour::Ptr& behaviour, int winner, int loser) {
    return StartReward<CoGetVillageDaughters>(behaviour, winner, loser);
}

RewardCo GetMonsterLost(const QXFramework::Behaviour::Ptr& behaviour, int winner, int monster, int mode) {
    return StartReward<CoGetMonsterLost>(behaviour, winner, monster, mode);
}

} // namespace Battle
