/*
 * Writes a battle status into the record of a slot's fighter and decides whether the Hero Shield
 * stops one. The two are separate: ApplyStatusSetting does not ask the shield, so a caller that
 * wants resistance has to call RollHeroShield first. Random durations come from PickInRange, and
 * both it and the shield roll draw from the shared CRandom, so the order of calls affects later
 * results.
 */
#include "battle/rules/status/StatusRules.h"

#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/BtChance.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "random/CRandom.h"
#include "game/rules/Fighters.h"

#include <algorithm>
#include <array>

namespace Battle {

namespace StatusStatusRulesLocal {

// Index into Param::status, like the three below; the other lasting statuses are kept in bt_stat.
constexpr int kSleepEntry = 1;
constexpr int kCurseEntry = 5;
constexpr int kPoisonEntry = 8;
constexpr int kDiseaseEntry = 9;
constexpr int kMaxRangeEntries = 10;

void Raise(int& count) {
    // Repeated use adds up until the cap, after which further calls change nothing.
    if (count < kRaiseCap) ++count;
}

} // namespace StatusStatusRulesLocal

int PickInRange(int min, int max) {
    std::array<int, StatusStatusRulesLocal::kMaxRangeEntries> list{};
    // The count stays within 1-10, so the array is never overrun and PickRandom never gets an
    // empty list; a max below min still yields min + 1.
    const int n = std::clamp(max - min + 1, 1, StatusStatusRulesLocal::kMaxRangeEntries);
    // The values run from min + 1 to max + 1: a range of 3 to 5 lists 4, 5 and 6. In PickRandom's
    // 512 entries the first two fill 171 each and the last 170.
    for (int i = 0; i < n; ++i)
        list[static_cast<std::size_t>(i)] = min + 1 + i;
    return PickRandom(list.data(), n);
}

bool IsShieldResistedStatus(BST status) {
    switch (status) {
    case BST_SLEEP:
    case BST_CURSE:
    case BST_AM_SEAL:
    case BST_DM_SEAL:
    case BST_CONFUSION:
    case BST_PANIC:
    case BST_STONE:
    case BST_CHARM:
    case BST_CONFIDENT:
    case BST_MAKI:
    case BST_WEAKNESS:
    case BST_POISON:
        return true;
    default:
        return false;
    }
}

bool RollHeroShield(int slot, BST status) {
    const BattleSlot& s = *GetSlot(slot);
    // These tests come before the draw, so the random sequence does not advance when the shield
    // cannot apply.
    if (s.kind == 0 || !IsShieldResistedStatus(status)) return false;
    const GameWork::PlayerParam* player = GetSlotPlayerParam(slot);
    if (!player || player->shield != kHeroShield) return false;
    // 64 of the 256 byte values pass, a chance of one in four.
    return (CRandom::Rand() & 0xFFu) <= 63u;
}

void ApplyStatusSetting(int slot, BST status) {
    BattleSlot& s = *GetSlot(slot);
    // Returns before any draw, so a slot without a record leaves the random sequence untouched.
    if (!s.param) return;
    GameWork::Param& p = *s.param;
    GameWork::BT_STAT& bt = p.bt_stat;
    switch (status) {
    case BST_SLEEP:
        p.status[StatusStatusRulesLocal::kSleepEntry] = PickInRange(3, 5);
        break;
    case BST_CURSE:
        // A curse already present keeps its value and is not set back to 1.
        if (p.status[StatusStatusRulesLocal::kCurseEntry] == 0) p.status[StatusStatusRulesLocal::kCurseEntry] = 1;
        break;
    case BST_ACCUM:
        StatusStatusRulesLocal::Raise(bt.accum);
        break;
    case BST_STOOD:
        StatusStatusRulesLocal::Raise(bt.stood);
        break;
    case BST_CONCENT:
        StatusStatusRulesLocal::Raise(bt.concent);
        break;
    case BST_FOOTWORK:
        StatusStatusRulesLocal::Raise(bt.footwork);
        break;
    case BST_AM_SEAL:
        bt.am_seal = true;
        break;
    case BST_DM_SEAL:
        bt.dm_seal = true;
        break;
    case BST_CONFUSION:
        // Confusion and panic get a fixed 2 and draw nothing.
        bt.confusion = 2;
        break;
    case BST_PANIC:
        bt.panic = 2;
        break;
    case BST_STONE:
        // Stores 3 or 4, since PickInRange adds one to both bounds.
        bt.stone = PickInRange(2, 3);
        break;
    case BST_CHARM:
        bt.charm = PickInRange(1, 2);
        break;
    case BST_DISAPEAR:
        bt.disapear = PickInRange(1, 2);
        break;
    case BST_CONFIDENT:
        bt.confident = PickInRange(2, 3);
        break;
    case BST_MAKI:
        bt.maki = true;
        break;
    case BST_HARD:
        bt.hard = PickInRange(1, 3);
        break;
    case BST_PLAYDUMB:
        bt.playdumb = PickInRange(1, 3);
        break;
    // A slot of kind 1 whose player record is not found is left unchanged.
    case BST_ESCAPE:
        // A human leaves the fight with its record's escape flag; anyone else is taken out of it.
        if (GameWork::PlayerParam* player = GetSlotPlayerParam(slot))
            player->escape = 1;
        else if (s.kind != 1)
            p.hp = 0;
        break;
    case BST_WEAKNESS:
        bt.weakness = PickInRange(1, 3);
        break;
    case BST_POISON:
        p.status[StatusStatusRulesLocal::kPoisonEntry] = 1;
        break;
    case BST_DISEASE:
        p.status[StatusStatusRulesLocal::kDiseaseEntry] = 1;
        break;
    case BST_BITE:
        bt.bite = true;
        break;
    case BST_SEIZE:
        bt.seize = true;
        break;
    case BST_WARCRY:
        bt.warcry = PickInRange(1, 2);
        break;
    case BST_STOP:
        bt.stop = PickInRange(2, 3);
        break;
    default:
        break;
    }
}

} // namespace Battle
