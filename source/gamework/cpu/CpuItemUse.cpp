/*
 * Picks an item for the computer player to use by gathering the game state into a CpuItemUseView
 * and handing it to ChooseCpuItemUse. Plain values are copied in beforehand, while checks that
 * search the board or move the cursor go in as callbacks for the chooser to run. The answer lands
 * in itemUseResult and itemUseTarget, and a target of 0 or more also in Game::CpuChosenTarget.
 */
#include "gamework/cpu/Cpu.h"
#include "gamework/cpu/CpuBoard.h"
#include "gamework/cpu/CpuWork.h"

#include "foundation/records/WorldRecord.h"
#include "game/cursor/CoCursorMove.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/DestinationSearch.h"
#include "game/rules/SquareChecks.h"
#include "gamework/rules/CpuItemUse.h"

#include <algorithm>

namespace GameWork {

namespace CpuCpuItemUseLocal {

constexpr int kFinalBoss = 58;
constexpr int kFirstVillageKind = 120;
constexpr int kLastVillageKind = 179;
// The reach of the survey that decides whether a warp is worth it.
constexpr int kSurveySteps = 10;

} // namespace CpuCpuItemUseLocal

// Returns 0 when targets were collected from the boss's square, -1 when there were none, and -2
// when the boss has no hp, has status 0 set or is on another map than the current fighter.
// opponentParam points at the boss in all three cases; after 0 and -1 the cursor stays on its
// square.
int Cpu::AimAtFinalBoss() {
    const Param& boss = FighterParam(CpuCpuItemUseLocal::kFinalBoss);
    opponentParam = &FighterParam(CpuCpuItemUseLocal::kFinalBoss);
    if (boss.hp == 0 || boss.status[0] != 0 || boss.map != FighterParam(CurrentFighter()).map) return -2;
    Game::BoardCursor = {int(boss.cx), int(boss.cy)};
    Game::CollectTargets(0, 0, Game::LoadedMapId);
    return Game::TargetList.count > 0 ? 0 : -1;
}

bool Cpu::CpUseItem(const BehaviourPtr& behaviour) {
    SetOwnFighter();
    itemUseResult = 0;
    // Cleared before the first exit, so a turn with chosenGoods already set reports item 0 and
    // target -1, not an earlier answer.
    itemUseTarget = -1;
    if (chosenGoods != 0) return false;
    const int me = CurrentFighter();
    CpuItemUseView view;
    view.usable = [me](int item) { return CpuBoard::HoldsUsable(me, item); };
    view.beatsFinalBoss = [this] { return CpCanBeat(CpuCpuItemUseLocal::kFinalBoss) != 0; };
    view.villageUnderPlayer = [&behaviour] {
        CpuBoard::RefreshSquareKind(behaviour);
        const int kind = Game::CurrentSquareKind;
        return kind >= CpuCpuItemUseLocal::kFirstVillageKind && kind <= CpuCpuItemUseLocal::kLastVillageKind
                   ? kind - CpuCpuItemUseLocal::kFirstVillageKind
                   : -1;
    };
    view.aimAtFinalBoss = [this] { return AimAtFinalBoss(); };
    // Running this callback replaces DestList and DestCount with the survey's squares.
    view.survey = [this, &behaviour] {
        CpuBoard::ApplyRocks(behaviour);
        CpGoPlace(CpuCpuItemUseLocal::kSurveySteps, 0, behaviour);
        CpuBoard::RestoreRocks(behaviour);
        return int(Game::DestCount);
    };
    view.player = me;
    view.money = param->money;
    view.level = int(param->lv);
    const TURN& turn = World().turn;
    view.week = turn.week;
    view.day = turn.day;
    const int villages = std::clamp(int(Game::AreaFirstVillage), 0, WorldRecord::kVillageCount);
    for (int i = 0; i < villages; ++i)
        view.villageOwners.push_back(int(World().villages[i].owner));
    // Without a player record, or with a negative leader, the fields below keep the view's own
    // defaults.
    if (playerParam != nullptr) {
        view.rank = int(playerParam->rank);
        view.total = playerParam->total;
        view.leader = FindLeader();
        if (view.leader >= 0) {
            const PlayerParam& leader = GetPlayerParam(view.leader);
            view.leaderLevel = int(leader.p.lv);
            view.leaderTotal = leader.total;
        }
    }
    const CpuItemUseChoice choice = ChooseCpuItemUse(view);
    itemUseResult = choice.item;
    itemUseTarget = choice.target;
    if (choice.target >= 0) Game::CpuChosenTarget = choice.target;
    return false;
}

} // namespace GameWork
