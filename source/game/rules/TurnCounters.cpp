/*
 * Supplies the fixed tables that the turn-start check walks and the cures that clear status slots.
 * Each cure shares one slot list with the function that asks whether it is needed, so the question
 * and the cure cannot drift apart. Curse and haunt stand outside those lists because they are
 * curable only at the value 1.
 */
#include "game/rules/TurnCounters.h"

namespace Game {

namespace TurnCountersLocal {

using Player = GameWork::PlayerParam;
constexpr GrudgeMark kSealGrudges[] = {{Player::FLG_STORM_SEAL, 7, 2}};
// These three are tested together after fear ends, yet each waits on its own slot: fear on 2,
// possession on 6, the curse on 5.
constexpr GrudgeMark kFearGrudges[] = {
    {Player::FLG_STORM_FEAR, 2, 1}, {Player::FLG_STORM_POSSESS, 6, 4}, {Player::FLG_STORM_CURSE, 5, 5}};

constexpr int kCurse = 5;
constexpr int kHaunt = 6;
constexpr int kCompanionCures[] = {2, 3, 7, 8, 24};
constexpr int kPocketCures[] = {22, 2, 3, 19, 13, 12, 11, 8, 7, 24};

// Any value other than 1 stays; 1 is what SetFighterStatus writes to these slots for a player.
void ClearCurseAndHaunt(std::array<int, 32>& status) {
    for (int slot : {kCurse, kHaunt})
        if (status[slot] == 1) status[slot] = 0;
}

} // namespace TurnCountersLocal

const std::array<EndingStatus, 3> MarkedEndings{{
    {4, 2560, true},
    {7, 2523, true},
    {2, 2368, true},
}};

const std::array<EndingStatus, 15> PlainEndings{{
    {10, 2334, true},
    {25, 2336, true},
    {18, 2428, true},
    {27, 2558, true},
    {14, 2374, true},
    {11, 2381, true},
    {12, 2383, true},
    {13, 2387, true},
    {19, 2385, true},
    {22, 2379, false},
    {15, 2547, true},
    {16, 2549, true},
    {17, 2553, true},
    {20, 2551, true},
    {21, 2545, false},
}};

// The spans point at constants with static storage, so callers may keep them. Slot 4 is a marked
// ending without grudges and gets an empty span.
std::span<const GrudgeMark> GrudgeMarksAfter(int slot) {
    switch (slot) {
    case 7:
        return TurnCountersLocal::kSealGrudges;
    case 2:
        return TurnCountersLocal::kFearGrudges;
    default:
        return {};
    }
}

bool HasCompanionAilment(const std::array<int, 32>& status) {
    for (int slot : TurnCountersLocal::kCompanionCures)
        if (status[slot] != 0) return true;
    return status[TurnCountersLocal::kCurse] == 1 || status[TurnCountersLocal::kHaunt] == 1;
}

void CureCompanionAilments(std::array<int, 32>& status) {
    for (int slot : TurnCountersLocal::kCompanionCures)
        status[slot] = 0;
    TurnCountersLocal::ClearCurseAndHaunt(status);
}

// Adds slot values, not ailments: 3 in slot 2 and 1 in slot 8 give 4. A curse or haunt of 1
// returns 1 at once, whatever the other slots hold.
int PocketCureCount(const std::array<int, 32>& status) {
    if (status[TurnCountersLocal::kCurse] == 1 || status[TurnCountersLocal::kHaunt] == 1) return 1;
    int count = 0;
    for (int slot : TurnCountersLocal::kPocketCures)
        count += status[slot];
    return count;
}

void CurePocketAilments(std::array<int, 32>& status) {
    for (int slot : TurnCountersLocal::kPocketCures)
        status[slot] = 0;
    TurnCountersLocal::ClearCurseAndHaunt(status);
}

} // namespace Game
