/*
 * Disarms a player record and hands back what it held.
 */
#include "battle/rules/ability/TickleRule.h"

#include "foundation/records/PlayerParam.h"

namespace Battle {

unsigned int DropWeapon(GameWork::PlayerParam* victim) {
    if (!victim) return 0;
    // Read before the field is cleared.
    const unsigned int weapon = victim->weapon;
    victim->weapon = 0;
    return weapon;
}

} // namespace Battle
