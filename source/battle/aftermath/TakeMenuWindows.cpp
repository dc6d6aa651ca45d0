// The window set of the take menus after a battle between players, and the defeat menu's help line.
#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/CoBtEndStatWd.h"
#include "battle/aftermath/CoSdtWdInit.h"
#include "battle/aftermath/CoTakeCmdWdClr.h"
#include "battle/aftermath/TakeMenuSupport.h"
#include "battle/aftermath/TakeMenuTables.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"
#include "foundation/records/WorldRecord.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/TreasureTable.h"

namespace Battle {

namespace TakeMenuWindowsLocal {

constexpr unsigned kDevilType = 8;

enum MenuRow : int { kRowMoney = 2, kRowTreasure = 4, kRowVillages = 5, kRowEquipment = 6 };

// Hands the coroutine to the behaviour's list and returns at once, so true means started, not
// finished. Without a behaviour nothing is started and the result is false.
bool StartOn(const CoBedMain::BehaviourPtr& behaviour, const std::shared_ptr<QXFramework::Behaviour::Co>& co) {
    if (!behaviour) return false;
    behaviour->GetCoroutines().Start(co);
    return true;
}

// The range check has to come before GetSlot, whose result is used without a test. A slot without
// a param counts as not being of this type.
bool IsDevilSlot(int slot) {
    if (slot < 0 || slot >= kBattleSlots) return false;
    const GameWork::Param* param = GetSlot(slot)->param;
    return param && param->type == kDevilType;
}

void HelpText(QXFramework::Behaviour& b, TextID id, const std::vector<QXFramework::String_Arg>& args = {}) {
    ShowMenuHelp(b, id, args);
}

} // namespace TakeMenuWindowsLocal

bool CoBedMain::BtEndStatWd(const BehaviourPtr& behaviour) {
    return TakeMenuWindowsLocal::StartOn(behaviour, Game::GameBehaviour::MakeCo<CoBtEndStatWd>());
}

bool CoBedMain::SdtWdInit(const BehaviourPtr& behaviour, int winner, int loser, const int* colours,
                          const TextID* texts, int count) {
    return TakeMenuWindowsLocal::StartOn(behaviour, Game::GameBehaviour::MakeCo<CoSdtWdInit>(winner, loser, colours, texts, count));
}

bool CoBedMain::TakeCmdWdClr_(const BehaviourPtr& behaviour) {
    return TakeMenuWindowsLocal::StartOn(behaviour, Game::GameBehaviour::MakeCo<CoTakeCmdWdClr>());
}

// Picks the help text for the row under the cursor, from what TakeWork holds about the loser. It
// changes nothing in that work record, so it can run again whenever the cursor moves.
void CoBedMain::DeadTakeHelpFunc(BehaviourPtr behaviour) {
    if (!behaviour) return;
    QXFramework::Behaviour& b = *behaviour;
    const BedTakeWork& work = TakeWork();
    const int row = Game::GameBehaviour::GetSelCursor(work.menuWindow);
    switch (row) {
    case TakeMenuWindowsLocal::kRowMoney:
        // Money can be below zero, since AddMoneyClamped lets it fall that far, so a debt counts
        // as nothing to steal just like 0.
        if (work.loserMoney <= 0)
            TakeMenuWindowsLocal::HelpText(b, TakeText::kNothingToSteal);
        else
            TakeMenuWindowsLocal::HelpText(b, TakeText::kHelpMoney, {QXFramework::String_Arg::FromNumber(work.loserMoney)});
        return;
    case TakeMenuWindowsLocal::kRowTreasure:
        // The range check also protects the table lookup below, so an index that names no treasure
        // shows the text for nothing to steal.
        if (work.treasureIndex < 0 || work.treasureIndex >= GameWork::kTreasureCount)
            TakeMenuWindowsLocal::HelpText(b, TakeText::kNothingToSteal);
        else
            TakeMenuWindowsLocal::HelpText(b, TakeText::kHelpTreasure,
                     {QXFramework::String_Arg(GameWork::TreasureTable[std::size_t(work.treasureIndex)].name, {})});
        return;
    case TakeMenuWindowsLocal::kRowVillages:
        // -2 is a marker with a text of its own. It must be tested before the range check, which
        // would otherwise treat it like the other negative values and report nothing to steal.
        if (work.villageIndex == -2) {
            TakeMenuWindowsLocal::HelpText(b, TakeText::kHelpDarkling);
        } else if (work.villageIndex < 0 || work.villageIndex >= GameWork::WorldRecord::kVillageCount) {
            TakeMenuWindowsLocal::HelpText(b, TakeText::kNothingToSteal);
        } else {
            // Both names are found by adding to a base text number: village 3 at level 2 gives
            // name 4550 and class 4546.
            const GameWork::VILLAGE& village = GameWork::World().villages[work.villageIndex];
            TakeMenuWindowsLocal::HelpText(b, TakeText::kHelpVillage,
                     {QXFramework::String_Arg(TextID(TakeText::kVillageNames + work.villageIndex), {}),
                      QXFramework::String_Arg(TextID(TakeText::kVillageClasses + int(village.lv)), {})});
        }
        return;
    case TakeMenuWindowsLocal::kRowEquipment:
        // The text depends on the taker and not on the loser: a taker of type kDevilType gets 429,
        // others get 428.
        TakeMenuWindowsLocal::HelpText(b, TakeMenuWindowsLocal::IsDevilSlot(work.takerSlot) ? TakeText::kHelpAllArms : TakeText::kHelpOneArms);
        return;
    default:
        // Rows 0, 1, 3 and 7 arrive here and show 422, 423, 425 and 430. The bounds check keeps a
        // cursor value outside the menu from indexing the table, and the old help line then stays.
        if (row >= 0 && row < kDeadTakeOptions) TakeMenuWindowsLocal::HelpText(b, DeadTakeHelpTable[std::size_t(row)]);
        return;
    }
}

} // namespace Battle
