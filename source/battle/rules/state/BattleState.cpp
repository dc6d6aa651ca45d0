#include "battle/rules/state/BattleState.h"

#include <utility>

namespace Battle {

namespace {
BattleState g_state;
}

BattleState& State() {
    return g_state;
}

BattleSlot* GetSlot(int n) {
    return &g_state.slots[static_cast<std::size_t>(n)];
}

BattleSide& GetSide(int s) {
    return g_state.sides[static_cast<std::size_t>(s)];
}

void ResetBattleStateForStart() {
    BattleState fresh;
    fresh.effectCode = g_state.effectCode;
    fresh.participants = g_state.participants;
    fresh.participantCount = g_state.participantCount;
    fresh.partnerPresent = g_state.partnerPresent;
    fresh.stage = g_state.stage;
    g_state = std::move(fresh);
}

void ResetBattleState() {
    g_state = BattleState{};
}

} // namespace Battle
