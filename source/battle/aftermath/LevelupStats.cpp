/*
 * Moves the five base stats of a slot's player between the game records and a plain array, and
 * shows that array in two windows. The index is the contract all of it shares: 0 to 3 live in the
 * fighter's Param, 4 in the PlayerParam, and the display uses the same index for row text, value
 * and colour. Edits to the array reach the records only through LevelupWriteStats.
 */
#include "battle/aftermath/LevelupStats.h"

#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

bool LevelupReadStats(LevelupValues& value, int slot) {
    const BattleSlot* s = GetSlot(slot);
    GameWork::PlayerParam* player = GetSlotPlayerParam(slot);
    if (!s || !s->param || !player) return false;
    value = {s->param->b_atk, s->param->b_def, s->param->b_spd, s->param->b_mgc, player->b_phy};
    return true;
}

void LevelupWriteStats(const LevelupValues& value, int slot) {
    BattleSlot* s = GetSlot(slot);
    GameWork::PlayerParam* player = GetSlotPlayerParam(slot);
    if (!s || !s->param || !player) return;
    GameWork::Param& p = *s->param;
    p.b_atk = value[0];
    p.b_def = value[1];
    p.b_spd = value[2];
    p.b_mgc = value[3];
    player->b_phy = value[4];
    // The recomputation has to follow the five stores, and the refill has to follow the
    // recomputation, or hp would be filled to the old maximum.
    Game::CalcFighterParam(s->fighter);
    p.hp = p.max_hp;
}

void LevelupCpuChoose(const LevelupValues& value) {
    if (!Game::IsComputerControlled(Game::ActingPlayerOf(GameWork::World().currentPlayer))) return;
    Game::GameBehaviour::SetCpuChoice(LevelupCpuPick(value));
}

void LevelupShowStats(QXFramework::Behaviour& behaviour, const LevelupValues& value, int pointsLeft,
                      const LevelupValues& colour) {
    // Each call redraws both windows from scratch, so it can be repeated after every change of a
    // stat.
    behaviour.WindowClear(kLevelupStatusWindow);
    behaviour.WindowClear(kLevelupPointsWindow);
    const unsigned delay = QXFramework::Behaviour::GetMessageSpeed();
    behaviour.WindowTextOut(kLevelupStatusWindow, GetText(474), {}, delay, 0, 0, 0.0f, 0.0f);
    behaviour.WindowTextOut(kLevelupPointsWindow, GetText(480),
                            {QXFramework::String_Arg::FromNumber(pointsLeft)}, delay, 0, 0, 0.0f, 0.0f);
    // Row i takes its text, value and colour from the same index: with value[1] = 12 and colour[1]
    // = 2, the second row shows 12 in colour 2.
    for (std::size_t i = 0; i < LevelupRowTextTable.size(); ++i)
        behaviour.WindowAddString(kLevelupStatusWindow, GetText(LevelupRowTextTable[i]),
                                  {QXFramework::String_Arg::FromNumber(value[i])}, {colour[i], 0}, {0, 0});
}

} // namespace Battle
