// The battle state: the one record through which every part of a battle addresses its combatants.
#pragma once

#include "battle/rules/state/BattleSide.h"
#include "battle/rules/state/BattleSlot.h"

#include <array>
#include <cstdint>

namespace Battle {

inline constexpr int kMaxParticipants = 5;

struct BattleState {
    // 1 while battle help messages are to be shown.
    std::uint8_t helpMessage = 0;
    std::array<BattleSide, 2> sides{};
    std::array<BattleSlot, kBattleSlots> slots{};
    // Special effect of the current action (weapon specials and boosts).
    std::int32_t effectCode = 0;
    // Entry 0 the player whose square it is, entries 1 to count-1 the candidate opponents.
    std::array<std::int32_t, kMaxParticipants> participants{};
    std::int32_t participantCount = 0;
    // Per side: 1 when the side fights with a partner in slot side | 2.
    std::array<std::uint8_t, 2> partnerPresent{};
    // 0-48.
    std::int32_t stage = 0;
};

// The battle's one state record.
BattleState& State();

// The attack scripts (direction scripts) the coming weapon attacks of the action play, one per
// entry; a side uses entry 0 while its defending byte is 0, else entry 1. The magics that end in a
// weapon strike store the caster's script here; null: none stored.
extern std::array<const std::int64_t*, 2> ActionAttackMotion;
// The entry of ActionAttackMotion that the side of slot uses.
const std::int64_t*& SlotAttackMotionEntry(int slot);
// Slot n (0-3; not checked) and side s (0-1; not checked).
BattleSlot* GetSlot(int n);
BattleSide& GetSide(int s);

// At the start of a battle: everything to its defaults except the effect code, the participant
// list and count, the partner flags and the stage number.
void ResetBattleStateForStart();
// After a battle (and when the battle behaviour goes away): everything to its defaults.
void ResetBattleState();

} // namespace Battle
