/*
 * Decides for a computer winner what to take after a surrender and presets it for the menu. The
 * dearest item and spell of the loser are noted in TakeWork() first, so that the take lists find
 * their pick whichever option wins. A drunk computer then draws among the open options, while the
 * remaining kind compares values and lets an item worth foisting override the result.
 */
#include "battle/aftermath/CpuSrrndrTakeChoice.h"

#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/TakeMenuSupport.h"
#include "battle/aftermath/TakeMenuTables.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BtChance.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/PlayerParam.h"
#include "game/mode/CpuKeys.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"

#include <array>

namespace Battle {

namespace CpuSrrndrTakeChoiceLocal {

enum Option : int { kItems = 0, kMagic, kMoney, kStatus, kFoist };

constexpr int kCancelButton = 0x20;
constexpr int kStatusBelow = 10000;
// Grim Peeper, Hungry Homer, Nitroglycerin, Blackmail and Cursed Idol: items worth foisting.
constexpr unsigned kFirstFoistItem = 50;
constexpr unsigned kLastFoistItem = 54;

// Slot -1 means the pocket was empty; a price of 0 alone does not, since a free good has a slot as
// well.
struct Best {
    int slot = -1;
    int price = 0;
};

// The dearest goods of a pocket up to its first empty slot; equal prices: the later slot (a pocket of
// free goods still gives one).
Best DearestItem(const std::array<unsigned int, 16>& pocket) {
    Best best;
    for (int slot = 0; slot < 16; ++slot) {
        const unsigned id = pocket[std::size_t(slot)];
        if (id == 0) break;
        // An id beyond the table counts as a free good and does not end the search; only an empty
        // slot does.
        const int price = id < GameWork::ItemTable.size() ? GameWork::ItemTable[id].price : 0;
        if (price >= best.price) best = {slot, price};
    }
    return best;
}

// Follows the same rules as DearestItem, with prices from the magic table.
Best DearestMagic(const std::array<unsigned int, 16>& pocket) {
    Best best;
    for (int slot = 0; slot < 16; ++slot) {
        const unsigned id = pocket[std::size_t(slot)];
        if (id == 0) break;
        const int price = id < GameWork::MagicTable.size() ? GameWork::MagicTable[id].price : 0;
        if (price >= best.price) best = {slot, price};
    }
    return best;
}

} // namespace CpuSrrndrTakeChoiceLocal

void CpuSrrndrTakeChoice(int winner, int loser, const int* disabled) {
    const int kind = SlotControllerKind(winner);
    if (kind == kControlHuman) return;
    if (kind == kControlByFighter) {
        Game::CpuKeyPush(CpuSrrndrTakeChoiceLocal::kCancelButton, CpuPressFrames60());
        return;
    }
    const GameWork::PlayerParam* w = GetSlotPlayerParam(winner);
    const GameWork::PlayerParam* l = GetSlotPlayerParam(loser);
    if (!w || !l) return;
    BedTakeWork& work = TakeWork();
    const CpuSrrndrTakeChoiceLocal::Best item = CpuSrrndrTakeChoiceLocal::DearestItem(l->item);
    const CpuSrrndrTakeChoiceLocal::Best magic = CpuSrrndrTakeChoiceLocal::DearestMagic(l->magic);
    // One good per list: the -1 entries leave the other two picks empty.
    work.cpuItemPicks = {item.slot, -1, -1};
    work.cpuMagicPicks = {magic.slot, -1, -1};

    int choice = CpuSrrndrTakeChoiceLocal::kItems;
    if (kind == kControlDrunk) {
        std::array<int, kSrrndrTakeOptions> enabled{};
        int count = 0;
        // Packs the open options to the front of the array, so the draw over count entries cannot
        // hit a greyed one. With option 1 greyed the array starts 0, 2, 3, 4 and count is 4.
        for (int option = 0; option < kSrrndrTakeOptions; ++option)
            if (!disabled || disabled[option] != 1) enabled[std::size_t(count++)] = option;
        choice = PickRandom(enabled.data(), count);
    } else {
        // The comparisons are strict, so a tie keeps the earlier option. With an item at 4000, a
        // spell at 6000 and 12000 in money, value climbs to 12000 and money is chosen.
        int value = item.price;
        if (magic.price > item.price) {
            value = magic.price;
            choice = CpuSrrndrTakeChoiceLocal::kMagic;
        }
        if (value < work.loserMoney) {
            value = work.loserMoney;
            choice = CpuSrrndrTakeChoiceLocal::kMoney;
        }
        // Applied to the best value found: if the money above were 8000, the result would be below
        // 10000 and the choice would turn to status.
        if (value < CpuSrrndrTakeChoiceLocal::kStatusBelow) choice = CpuSrrndrTakeChoiceLocal::kStatus;
        // This searches the winner's own pocket, not the loser's. The first match replaces the
        // pick noted above, so cpuItemPicks[0] then is a slot of the winner, and it wins over any
        // value found before.
        for (unsigned slot = 0; slot < w->n_item && slot < 16; ++slot) {
            const unsigned id = w->item[slot];
            if (id >= CpuSrrndrTakeChoiceLocal::kFirstFoistItem && id <= CpuSrrndrTakeChoiceLocal::kLastFoistItem) {
                work.cpuItemPicks[0] = int(slot);
                choice = CpuSrrndrTakeChoiceLocal::kFoist;
                break;
            }
        }
    }
    Game::GameBehaviour::SetCpuChoice(choice);
}

} // namespace Battle
