/*
 * Gathers values from the running game into plain input structures and leaves the decisions to
 * ChooseBattleStage and ChooseBattleMusic. The stage comes first, since its number is an input of
 * the music choice.
 */
#include "battle/stage/StageMusicChoice.h"

#include "battle/rules/StageChoice.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"

#include <algorithm>

namespace Battle {

int ChooseStageOfBattle() {
    const GameWork::WorldRecord& world = GameWork::World();
    StageInputs in;
    in.squareCode = Game::CurrentSquareKind;
    in.season = world.turn.season;
    in.gameMode = Game::CurrentGameMode;
    in.previousStage = State().stage;
    // The square code becomes a village index only when it falls inside the village range; both
    // bounds are needed before the array is read. For other squares villageLevel keeps its
    // default.
    const int village = in.squareCode - kFirstVillageSquare;
    if (village >= 0 && village < GameWork::WorldRecord::kVillageCount)
        in.villageLevel = static_cast<int>(world.villages[village].lv);
    return ChooseBattleStage(in);
}

int ChooseMusicOfBattle(int count, const FighterList& fighters, int stage) {
    MusicInputs in;
    in.optionMusic = GameWork::EstInstance().GetBattleBgm();
    in.count = count;
    in.stage = stage;
    // Taking the smaller number keeps the loop inside the fighter list when count is larger. Index
    // 0 is not looked at, and each enemy keeps its own index among the participants, leaving
    // default entries where others stand.
    const int n = std::min(count, static_cast<int>(fighters.size()));
    for (int i = 1; i < n; ++i) {
        const int fighter = fighters[static_cast<std::size_t>(i)];
        if (!Game::IsEnemyFighter(fighter)) continue;
        in.participants[static_cast<std::size_t>(i)] = {true,
                                                        GameWork::GetEnemy(fighter - Game::kFirstEnemy).rank};
    }
    GameWork::PlayerParam* player = Game::GetFighterParams(GameWork::World().currentPlayer).first;
    // Without parameters for the current player the choice starts from 0 and nothing is stored
    // afterwards.
    std::uint8_t remembered = 0;
    if (player) {
        in.playerBattle = player->battle;
        remembered = player->zako_battle_bgm;
    }
    const int music = ChooseBattleMusic(in, remembered);
    if (player) player->zako_battle_bgm = remembered;
    return music;
}

} // namespace Battle
