// The losses of GameWork::Death: each pushes its sequence on the behaviour's stack; the caller
// yields until it has ended and may then read lossResult.
#include "gamework/death/CoLoseArms.h"
#include "gamework/death/CoLoseGoods0.h"
#include "gamework/death/CoLoseGoods1.h"
#include "gamework/death/CoLoseItem.h"
#include "gamework/death/CoLoseMagic.h"
#include "gamework/death/CoLoseMoney.h"
#include "gamework/death/CoLoseTreasure.h"
#include "gamework/death/CoLoseVillage.h"
#include "gamework/death/Death.h"
#include "game/script/GameBehaviour.h"

#include <cstdio>

namespace GameWork {

namespace LossesLocal {

constexpr int kPlayers = 4;

// A loss for anyone but player 0-3 takes nothing and starts nothing.
bool Refused(const char* loss, int player) {
    if (player >= 0 && player < kPlayers) return false;
    std::fprintf(stderr, "GameWork::Death::%s: %d is not a player; nothing is taken\n", loss, player);
    // Clears what an earlier loss left in lossResult: the caller gets false, does not yield, and
    // would otherwise read the old loss as the result of this one.
    Death::GetInstance().lossResult = 0;
    return true;
}

// Builds C from args and starts it on the behaviour's coroutine stack. The arguments are taken by
// value and are plain ints in the calls below, so the coroutine does not depend on the caller's
// frame when it runs later.
template <class C, class... Args> bool Push(QXFramework::Behaviour& behaviour, Args... args) {
    behaviour.GetCoroutines().Start(Game::GameBehaviour::MakeCo<C>(args...));
    return true;
}

} // namespace LossesLocal

// True means that a coroutine was started and the caller must yield; false means that nothing was
// started and lossResult is already 0, as for player 4. The losses below keep to the same
// contract.
bool Death::lose_goods0(QXFramework::Behaviour& behaviour, int player) {
    if (LossesLocal::Refused("lose_goods0", player)) return false;
    return LossesLocal::Push<CoLoseGoods0>(behaviour, player);
}

bool Death::lose_goods1(QXFramework::Behaviour& behaviour, int player) {
    if (LossesLocal::Refused("lose_goods1", player)) return false;
    return LossesLocal::Push<CoLoseGoods1>(behaviour, player);
}

// flags comes before all here, while lose_item, lose_magic and lose_money take flags last. The
// arguments are ints, so a swapped pair still compiles.
bool Death::lose_treasure(QXFramework::Behaviour& behaviour, int player, int flags, int all) {
    if (LossesLocal::Refused("lose_treasure", player)) return false;
    return LossesLocal::Push<CoLoseTreasure>(behaviour, player, flags, all);
}

// Only player is checked before the push; count and flags reach CoLoseItem as given.
bool Death::lose_item(QXFramework::Behaviour& behaviour, int player, int count, int flags) {
    if (LossesLocal::Refused("lose_item", player)) return false;
    return LossesLocal::Push<CoLoseItem>(behaviour, player, count, flags);
}

bool Death::lose_magic(QXFramework::Behaviour& behaviour, int player, int count, int flags) {
    if (LossesLocal::Refused("lose_magic", player)) return false;
    return LossesLocal::Push<CoLoseMagic>(behaviour, player, count, flags);
}

bool Death::lose_money(QXFramework::Behaviour& behaviour, int player, int divisor, int flags) {
    if (LossesLocal::Refused("lose_money", player)) return false;
    return LossesLocal::Push<CoLoseMoney>(behaviour, player, divisor, flags);
}

bool Death::lose_village(QXFramework::Behaviour& behaviour, int player, int flags) {
    if (LossesLocal::Refused("lose_village", player)) return false;
    return LossesLocal::Push<CoLoseVillage>(behaviour, player, flags);
}

bool Death::lose_arms(QXFramework::Behaviour& behaviour, int player, int flags) {
    if (LossesLocal::Refused("lose_arms", player)) return false;
    return LossesLocal::Push<CoLoseArms>(behaviour, player, flags);
}

} // namespace GameWork
