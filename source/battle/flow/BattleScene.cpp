/*
 * Turns a battle request into a running coroutine, and readies the stage, music and loads of the
 * next battle. Both public paths first normalise the caller's raw array into a fixed FighterList,
 * then go through the replaceable makers. A preload leaves its choices in the battle state and in
 * LastPreload. Starting a battle reads none of them here, so the two calls are tied only through
 * that shared state.
 */
#include "battle/flow/BattleScene.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/load/SceneLoaders.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/PL_ODER.h"
#include "battle/stage/StageMusicChoice.h"
#include "game/rules/Fighters.h"

#include <algorithm>
#include <cstdio>

namespace Battle {

std::int32_t BossDefeatFlag = 0;

namespace Makers {
Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const FighterList&)> battle{
    &BattleBehaviour::MakeHost};
// Ignores its arguments and reads the stage from the battle state, so State().stage must be set
// before this maker runs.
Game::Maker<void(int, const FighterList&)> preload{
    [](int, const FighterList&) { StartPreloadReads(State().stage); }};
Game::Maker<int()> battleStage{&ChooseStageOfBattle};
Game::Maker<int(int, const FighterList&, int)> battleMusic{&ChooseMusicOfBattle};
} // namespace Makers

PreloadRecord LastPreload;

FighterList MakeFighterList(int count, const std::int32_t* fighters) {
    FighterList list;
    list.fill(-1);
    // A null array or a negative count gives n = 0 and a list of -1 only; a count of 7 is cut to
    // 5.
    const int n = fighters ? std::clamp(count, 0, kMaxBattleFighters) : 0;
    for (int i = 0; i < n; ++i)
        list[static_cast<std::size_t>(i)] = fighters[i];
    return list;
}

bool CheckBattleRequest(int count, const std::int32_t* fighters) {
    if (count < 2 || !fighters) {
        std::fprintf(stderr, "Battle::BtStartBattle: a battle of %d fighters is refused (2 to %d fight)\n", count,
                     kMaxBattleFighters);
        return false;
    }
    // Entries past the fifth are not checked, as they never reach the fighter list.
    const int n = std::min(count, kMaxBattleFighters);
    for (int i = 0; i < n; ++i) {
        if (Game::GetFighterParams(fighters[i]).second) continue;
        std::fprintf(stderr, "Battle::BtStartBattle: fighter %d (entry %d) has no record; the battle is refused\n",
                     fighters[i], i);
        return false;
    }
    return true;
}

bool BtStartBattle(QXFramework::Behaviour& behaviour, int count, const std::int32_t* fighters) {
    if (!CheckBattleRequest(count, fighters)) {
        BossDefeatFlag = 0;
        return true;
    }
    const int n = std::min(count, kMaxBattleFighters);
    behaviour.GetCoroutines().Start(Makers::battle(n, MakeFighterList(n, fighters)));
    return true;
}

void PreloadBattleScene(int count, const std::int32_t* fighters) {
    const FighterList list = MakeFighterList(count, fighters);
    const int stage = Makers::battleStage();
    // The count is recorded as given, so it can be 7 while the list holds five fighters.
    LastPreload = {count, list, stage, Makers::battleMusic(count, list, stage)};
    State().stage = LastPreload.stage;
    BattleBgm = LastPreload.music;
    Makers::preload(count, list);
}

} // namespace Battle
