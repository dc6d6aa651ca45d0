// Equipment Strike and Neck Strike: the user marks its next blow against one opponent.
#pragma once

namespace GameWork {
class BT_STAT;
}

namespace Battle {

inline constexpr int kAbilityEquipmentStrike = 20;
inline constexpr int kAbilityNeckStrike = 21;

// Marks the user's statuses: Neck Strike (21) sets `neck`, any other row `equipment`; the other
// flag keeps its value. `target` becomes the opponent's fighter number, so the mark holds against
// that opponent only.
void TakeAim(GameWork::BT_STAT& user, int ability, int targetFighter);

// The closing message of the row: 515 (neck) or 506 (equipment).
int AimMessage(int ability);

} // namespace Battle
