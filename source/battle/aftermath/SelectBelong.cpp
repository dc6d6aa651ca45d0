/*
 * Starts the coroutines that choose and take goods from a pocket, and supplies the help text for
 * the entry under the cursor. The two sides meet in the shared TakeWork record: the starters reset
 * its counters, while the help functions read the owner and the cursor position from it. Items and
 * magic use the same cursor arithmetic but different pockets and tables.
 */
#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/CoSelectBelong.h"
#include "battle/aftermath/CoTakeBelong.h"
#include "battle/aftermath/TakeHelpLine.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/rules/VillageTexts.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"

#include <string>
#include <string_view>

namespace Battle {

namespace SelectBelongLocal {

constexpr int kSecretParcel = 64;
constexpr int kPocketSlots = 16;

// The pocket index under the list's cursor; -1 outside the pocket.
int CursorIndex() {
    // The list has two columns, filled row by row: column 1 with cursor 3 gives index 7, while
    // column 0 with cursor 8 gives 16, past the pocket, and so -1.
    const BedTakeWork& work = TakeWork();
    const int index = work.column + 2 * work.cursor;
    return index >= 0 && index < kPocketSlots ? index : -1;
}

// A text as an argument inside another: without its page mark.
std::string Bare(const char* text) {
    // A null text becomes an empty string. Only one mark at the very start is removed; marks
    // further in are kept.
    std::string_view t(text ? text : "");
    if (t.starts_with("\\p")) t.remove_prefix(2);
    return std::string(t);
}

} // namespace SelectBelongLocal

bool CoBedMain::SelectBelong(const BehaviourPtr& behaviour, int chooser, int owner, int limit, int windowBase,
                             bool isMagic, int* out) {
    // Cleared before the coroutine starts, so a count left by an earlier selection cannot be taken
    // for this one's.
    TakeWork().pickedCount = 0;
    behaviour->GetCoroutines().Start(
        Game::GameBehaviour::MakeCo<CoSelectBelong>(chooser, owner, limit, windowBase, isMagic, out));
    return true;
}

bool CoBedMain::TakeBelong(const BehaviourPtr& behaviour, int taker, int loser, int limit, int windowBase,
                           bool isMagic) {
    // Separate from pickedCount: choosing and taking each reset only their own counter.
    TakeWork().takenCount = 0;
    behaviour->GetCoroutines().Start(
        Game::GameBehaviour::MakeCo<CoTakeBelong>(taker, loser, limit, windowBase, isMagic));
    return true;
}

void CoBedMain::SelectBelongItemHelp(BehaviourPtr behaviour) {
    const GameWork::PlayerParam* owner = TakeWork().ownerParam;
    const int index = SelectBelongLocal::CursorIndex();
    if (!behaviour || !owner || index < 0) return;
    const int id = int(owner->item[std::size_t(index)]);
    // An empty entry (id 0) or an id outside the table returns before ShowTakeHelp, which also
    // keeps the table lookup below in range.
    if (id <= 0 || id >= GameWork::kItemCount) return;
    // The parcel descriptions name the village they go to, with its size word.
    std::vector<QXFramework::String_Arg> args;
    const GameWork::WorldRecord& world = GameWork::World();
    // Id 64 reads its destination from gokuhi and every other id from nimotu. The arguments are
    // then passed whatever the item is, not just for parcels.
    const int village = id == SelectBelongLocal::kSecretParcel ? world.turn.gokuhi : world.turn.nimotu;
    // Without a valid destination the village lookup is skipped and the description is shown with
    // no arguments.
    if (village >= 0 && village < GameWork::WorldRecord::kVillageCount)
        args = {QXFramework::String_Arg(SelectBelongLocal::Bare(GetText(Game::VillageNameText(village)))),
                QXFramework::String_Arg(
                    SelectBelongLocal::Bare(GetText(Game::VillageSizeText(world.villages[std::size_t(village)].lv))))};
    ShowTakeHelp(*behaviour, GameWork::ItemTable[std::size_t(id)].description, args);
}

void CoBedMain::SelectBelongMagicHelp(BehaviourPtr behaviour) {
    // Follows the same path as the item help, but the magic descriptions are passed no arguments.
    const GameWork::PlayerParam* owner = TakeWork().ownerParam;
    const int index = SelectBelongLocal::CursorIndex();
    if (!behaviour || !owner || index < 0) return;
    const int id = int(owner->magic[std::size_t(index)]);
    if (id <= 0 || id >= GameWork::kMagicCount) return;
    ShowTakeHelp(*behaviour, GameWork::MagicTable[std::size_t(id)].description, {});
}

} // namespace Battle
