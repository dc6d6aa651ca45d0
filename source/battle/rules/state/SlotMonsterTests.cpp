/*
 * Answers questions about the monster in a slot by reading the slot's param, the enemy records and
 * the monster table. Slots without a usable record give false or height 0.
 */
#include "battle/rules/state/SlotMonsterTests.h"

#include "battle/rules/MonsterTable.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"
#include "foundation/records/WorldRecord.h"

#include <iterator>

namespace Battle {

namespace SlotMonsterTestsLocal {

// The monster table row of a slot's fighter, null when the slot names none.
const EneRow* SlotMonsterRow(const BattleSlot& s) {
    if (!s.param || s.param->type >= unsigned(kMonsterRows)) return nullptr;
    return &ENE_DATA[s.param->type];
}

} // namespace SlotMonsterTestsLocal

bool IsSlotMonster175(int slot) {
    const BattleSlot& s = *GetSlot(slot);
    // The kind test is needed because a player's type is a class number, not a monster row.
    return s.kind == 0 && s.param && s.param->type == unsigned(kSlipAwayMonsterRow);
}

bool IsSlotRankedMonster(int slot) {
    const BattleSlot& s = *GetSlot(slot);
    // Enemy records start at fighter 4, so fighter 6 is enemies[2].
    const int enemy = s.fighter - 4;
    if (s.kind != 0 || enemy < 0 || enemy >= int(std::size(GameWork::World().enemies))) return false;
    const int rank = GameWork::World().enemies[enemy].m_param.rank;
    return rank != 0 && rank != 5;
}

std::int32_t SlotBaseHeight(int slot) {
    const BattleSlot& s = *GetSlot(slot);
    if (s.playerModel == 1) return 0;
    const EneRow* row = SlotMonsterTestsLocal::SlotMonsterRow(s);
    // One unit is 4096 in 20.12, so an offset of 2 gives -8192.
    return row ? -row->heightOffset * 4096 : 0;
}

} // namespace Battle
