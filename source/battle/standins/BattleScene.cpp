/*
 * Starts and preloads battles through two replaceable makers, both of which get the raw count and
 * a fixed-size fighter list. The battle coroutine goes on the caller's stack, and its result comes
 * back in BossDefeatFlag.
 */
#include "battle/standins/BattleScene.h"

#include "battle/standins/CoFakeBattle.h"

#include <algorithm>

namespace Battle {

std::int32_t BossDefeatFlag = 0;

namespace Makers {
Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const FighterList&)> battle{
    [](int count, const FighterList& fighters) -> std::shared_ptr<QXFramework::Behaviour::Co> {
        return std::allocate_shared<CoFakeBattle>(QX::Allocator<CoFakeBattle>(), count, fighters);
    }};
Game::Maker<void(int, const FighterList&)> preload{[](int, const FighterList&) {}};
} // namespace Makers

FighterList MakeFighterList(int count, const std::int32_t* fighters) {
    FighterList list;
    list.fill(-1);
    // A null pointer gives an empty list, and the clamp keeps the copy inside the array: a count
    // of 7 copies 5 fighters, a count of -2 none.
    const int n = fighters ? std::clamp(count, 0, kMaxBattleFighters) : 0;
    for (int i = 0; i < n; ++i)
        list[static_cast<std::size_t>(i)] = fighters[i];
    return list;
}

bool BtStartBattle(QXFramework::Behaviour& behaviour, int count, const std::int32_t* fighters) {
    behaviour.GetCoroutines().Start(Makers::battle(count, MakeFighterList(count, fighters)));
    return true;
}

void PreloadBattleScene(int count, const std::int32_t* fighters) {
    Makers::preload(count, MakeFighterList(count, fighters));
}

} // namespace Battle
