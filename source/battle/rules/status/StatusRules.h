// What giving a battle status does to the records: the setting of each status, the raise caps, the
// counts drawn in a range, and the Hero Shield's resistance.
#pragma once

#include "battle/rules/status/BST.h"

namespace Battle {

inline constexpr int kRaiseCap = 7;
inline constexpr unsigned kHeroShield = 23;

// One of the consecutive values min+1 .. max+1, drawn by PickRandom (one draw).
int PickInRange(int min, int max);

// True for the statuses the Hero Shield can resist.
bool IsShieldResistedStatus(BST status);
// The resistance roll for the slot: true only for a human slot whose player holds the Hero Shield,
// a resisted status and a drawn low byte of 63 or less. The value is drawn only when the first
// conditions hold.
bool RollHeroShield(int slot, BST status);

// Changes the setting of status on the slot's fighter (draws the counts the status needs); values
// outside 0-24 change nothing. Does not recompute the fighter's parameters.
void ApplyStatusSetting(int slot, BST status);

} // namespace Battle
