// The counters a player carries from turn to turn and the ailments that cures take away. A counter
// that is not 0 is lowered by one at its owner's turn start; the state it counts ends at the start
// where it was 1.
#pragma once

#include "foundation/records/PlayerParam.h"
#include "foundation/text/GameText.h"

#include <array>
#include <span>

namespace Game {

// Lowers a running counter by one; true when the state ends now (the counter was 1).
template <class T> bool CountDown(T& counter) {
    if (counter == 0) return false;
    counter = static_cast<T>(counter - 1);
    return counter == 0;
}

// A status of the turn-start check that ends with a line: its slot, the line, and whether the
// line names the player.
struct EndingStatus {
    int slot;
    TextID text;
    bool named;
};
// The ailments whose end refreshes the status marks (blindness, the magic seal, fear), in the
// order the check takes them.
extern const std::array<EndingStatus, 3> MarkedEndings;
// The effects that end with a line only, in the order the check takes them.
extern const std::array<EndingStatus, 15> PlainEndings;

// A grudge mark in `flg`: the cursed-back spell of that kind waits until the status slot is 0.
struct GrudgeMark {
    unsigned bit;
    int slot;
    int kind;
};
// The marks tested after the end of a marked status (by its slot): 7 the seal, 2 fear (three
// marks), and the footsore mark tested last.
std::span<const GrudgeMark> GrudgeMarksAfter(int slot);
inline constexpr GrudgeMark kFootsoreGrudge{GameWork::PlayerParam::FLG_STORM_FOOTSORE, 3, 3};

// The ailments a companion's cure takes: slots 2, 3, 7, 8 and 24, and the curse and haunt slots 5
// and 6 while they hold 1.
bool HasCompanionAilment(const std::array<int, 32>& status);
void CureCompanionAilments(std::array<int, 32>& status);
// The ailments of the pocket's cure: the sum of slots 22, 2, 3, 19, 13, 12, 11, 8, 7 and 24, or 1
// while slot 5 or 6 holds 1 (0: nothing to cure). The cure clears those slots, and 5 and 6 where
// they hold 1.
int PocketCureCount(const std::array<int, 32>& status);
void CurePocketAilments(std::array<int, 32>& status);

} // namespace Game
