/*
 * Stores an aimed strike in the user's statuses and picks its closing message.
 */
#include "battle/rules/ability/AimRules.h"

#include "foundation/records/BT_STAT.h"

namespace Battle {

void TakeAim(GameWork::BT_STAT& user, int ability, int targetFighter) {
    if (ability == kAbilityNeckStrike)
        user.neck = true;
    else
        user.equipment = true;
    // Both flags share this one target, so a new aim replaces the earlier opponent.
    user.target = targetFighter;
}

int AimMessage(int ability) { return ability == kAbilityNeckStrike ? 515 : 506; }

} // namespace Battle
