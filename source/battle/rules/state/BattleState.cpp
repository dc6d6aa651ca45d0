/*
 * Keeps the one battle state record and hands out references and pointers into it, so callers all
 * work on the same data. Both resets assign over the record in place and clear the attack scripts
 * with it.
 */
#include "battle/rules/state/BattleState.h"

#include <utility>

namespace Battle {

namespace StateBattleStateLocal {
BattleState g_state;
} // namespace StateBattleStateLocal

std::array<const std::int64_t*, 2> ActionAttackMotion{};

const std::int64_t*& SlotAttackMotionEntry(int slot) {
    // The low bit gives the side for partners too: slots 1 and 3 both use side 1.
    return ActionAttackMotion[GetSide(slot & 1).defending != 0 ? 1 : 0];
}

BattleState& State() {
    return StateBattleStateLocal::g_state;
}

BattleSlot* GetSlot(int n) {
    return &StateBattleStateLocal::g_state.slots[static_cast<std::size_t>(n)];
}

BattleSide& GetSide(int s) {
    return StateBattleStateLocal::g_state.sides[static_cast<std::size_t>(s)];
}

void ResetBattleStateForStart() {
    // The kept fields are copied before the assignment overwrites them; that assignment also drops
    // the old slots' and sides' shared objects.
    BattleState fresh;
    fresh.effectCode = StateBattleStateLocal::g_state.effectCode;
    fresh.participants = StateBattleStateLocal::g_state.participants;
    fresh.participantCount = StateBattleStateLocal::g_state.participantCount;
    fresh.partnerPresent = StateBattleStateLocal::g_state.partnerPresent;
    fresh.stage = StateBattleStateLocal::g_state.stage;
    StateBattleStateLocal::g_state = std::move(fresh);
    ActionAttackMotion = {};
}

void ResetBattleState() {
    StateBattleStateLocal::g_state = BattleState{};
    ActionAttackMotion = {};
}

} // namespace Battle
