/*
 * Starts the coroutines for taking equipment, lists a player's equipment rows, and compares the
 * loser's piece under the cursor with the taker's own. The comparison is made by really changing
 * the taker's record, recomputing the fighter and undoing both, so the restore steps are
 * essential. The cursor function ties this together: it reads slots, row and window from the
 * shared TakeWork record, then refreshes the help line and the comparison.
 */
#include "battle/aftermath/ArmsRow.h"
#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/CoBtaEnd.h"
#include "battle/aftermath/CoTakeArms.h"
#include "battle/aftermath/TakeHelpLine.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/ArmsComparison.h"
#include "gamework/rules/Goods.h"

#include <string>

namespace Battle {

namespace TakeArmsLocal {

using QXFramework::String_Arg;

constexpr TextID kArmsLine = 414;
constexpr TextID kAttackMagicLine = 415;
constexpr TextID kDefenceMagicLine = 416;
constexpr TextID kCompareLine = 417;
constexpr TextID kCompareValue = 421;
constexpr int kRowHeight = 48;

// The value the comparison line shows for the row: attack for the weapon, defence for armour and
// shield, read from the fighter's battle values.
int ShownValue(const GameWork::Param& fighter, int row) {
    // Reads computed values, so it reflects a change of equipment only after CalcFighterParam has
    // run.
    return row == ArmsRow::kWeapon ? fighter.atk : fighter.def;
}

// Writes id into the player's field of an arms row 0-2.
void Wear(GameWork::PlayerParam& player, int row, int id) {
    // Every row other than weapon and armour falls through to the shield, so callers must keep the
    // row within 0-2, as TakeArmsParamWd does.
    unsigned int& field = row == ArmsRow::kWeapon   ? player.weapon
                          : row == ArmsRow::kArmour ? player.armor
                                                    : player.shield;
    field = unsigned(id);
}

} // namespace TakeArmsLocal

bool CoBedMain::TakeArms(const BehaviourPtr& behaviour, int taker, int loser, int windowBase) {
    // Reset before the coroutine starts, so the result of an earlier taking does not carry over.
    TakeWork().armsTaken = 0;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoTakeArms>(taker, loser, windowBase));
    return true;
}

bool CoBedMain::BtaEnd(const BehaviourPtr& behaviour, int selection, int windowBase) {
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoBtaEnd>(selection, windowBase));
    return true;
}

void CoBedMain::TakeArmsListWd(const BehaviourPtr& behaviour, const GameWork::PlayerParam& player, int window,
                               bool filled[5]) {
    const GameWork::Goods& goods = GameWork::Goods::GetInstance();
    const int language = CurrentLanguage;
    for (int row = 0; row < ArmsRow::kCount; ++row) {
        const int id = ArmsRow::Held(player, row);
        // Reports to the caller which rows hold something; an id of 0 means an empty row, which is
        // still listed, but in colour 1.
        filled[row] = id != 0;
        const int colour = id != 0 ? 0 : 1;
        const TakeArmsLocal::String_Arg name(GetText(ArmsRow::NameText(row, id)));
        // Outside Japanese the row of a text line is set by a mark in front of it.
        const std::string at = language == 0 ? std::string() : "%" + std::to_string(row * 2) + "y";
        // Only one of the two placements is active: row 2 gets y = 96 and no mark when the
        // language is 0, otherwise the mark "%4y" and y = 0.
        const std::array<int, 2> position = {0, language == 0 ? row * TakeArmsLocal::kRowHeight : 0};
        // Attack magic is the one row with a second argument, its remaining uses, and so needs its
        // own text line.
        if (row == ArmsRow::kAttackMagic) {
            const int uses = GameWork::ArmsComparison::ShownUses(player.p.m_atk_n);
            behaviour->WindowAddString(window, at + GetText(TakeArmsLocal::kAttackMagicLine),
                                       {name, TakeArmsLocal::String_Arg::FromNumber(uses)}, {colour, 0}, position);
        } else {
            behaviour->WindowAddString(
                window, at + GetText(row == ArmsRow::kDefenceMagic ? TakeArmsLocal::kDefenceMagicLine : TakeArmsLocal::kArmsLine), {name},
                {colour, 0}, position);
        }
        // Icons take the pixel offset in every language, since the text mark does not place them:
        // row 2 is at 96 either way.
        behaviour->WindowAddMark(window, 0, TakeArmsLocal::kRowHeight * row,
                                 goods.GetGoodsIcon(ArmsRows[std::size_t(row)].category, id), nullptr);
    }
}

void CoBedMain::TakeArmsParamWd(const BehaviourPtr& behaviour, int taker, int loser, int row, int window) {
    GameWork::PlayerParam* t = GetSlotPlayerParam(taker);
    const GameWork::PlayerParam* l = GetSlotPlayerParam(loser);
    const BattleSlot& slot = *GetSlot(taker);
    int before = 0, after = 0;
    // Only the weapon, armour and shield rows are tried on. For the magic rows, or when a record
    // is missing, before and after both stay 0 and the line shows no change.
    if (t && l && slot.param && row >= 0 && row <= ArmsRow::kShield) {
        // Try the loser's piece on for one recomputation, then put the winner's own back.
        before = TakeArmsLocal::ShownValue(*slot.param, row);
        // The taker's own id must be saved before Wear overwrites the field, as nothing else here
        // keeps it.
        const int own = ArmsRow::Held(*t, row);
        TakeArmsLocal::Wear(*t, row, ArmsRow::Held(*l, row));
        Game::CalcFighterParam(slot.fighter);
        after = TakeArmsLocal::ShownValue(*slot.param, row);
        TakeArmsLocal::Wear(*t, row, own);
    }
    // Putting the piece back restores only the equipment field. Without this second recomputation
    // the fighter's battle values would still be those with the loser's piece.
    if (t) Game::CalcFighterParam(slot.fighter);
    // A row outside the table falls back to the label of row 0 so that the lookup stays in range.
    const TextID label = ArmsRows[std::size_t(row >= 0 && row < ArmsRow::kCount ? row : 0)].label;
    behaviour->WindowTextOut(window, GetText(TakeArmsLocal::kCompareLine),
                             {TakeArmsLocal::String_Arg(GetText(label)), TakeArmsLocal::String_Arg::FromNumber(before)}, 0, 0, 0, 0.0f,
                             0.0f);
    // From 30, a result of 42 is shown in colour 2, 25 in colour 1 and an equal 30 in colour 0.
    const int colour = after == before ? 0 : after > before ? 2 : 1;
    behaviour->WindowAddString(window, GetText(TakeArmsLocal::kCompareValue), {TakeArmsLocal::String_Arg::FromNumber(after)}, {colour, 0},
                               {240, 0});
}

void CoBedMain::TakeArmsCursorFunc(BehaviourPtr behaviour) {
    if (!behaviour) return;
    const BedTakeWork& work = TakeWork();
    const int row = work.cursor;
    if (row < 0 || row >= ArmsRow::kCount) return;
    // With no owner set the row is treated as empty, and the help shows the description for id 0.
    const int id = work.ownerParam ? ArmsRow::Held(*work.ownerParam, row) : 0;
    ShowTakeHelp(*behaviour, ArmsRow::DescriptionText(row, id), {});
    // Cleared before the new comparison is written, so that nothing from the previously selected
    // row remains.
    behaviour->WindowClear(work.compareWindow);
    TakeArmsParamWd(behaviour, work.takerSlot, work.loserSlot, row, work.compareWindow);
}

} // namespace Battle
