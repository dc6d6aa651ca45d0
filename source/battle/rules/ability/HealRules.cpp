/*
 * Returns half the HP without changing the record; 7 HP gives 3.
 */
#include "battle/rules/ability/HealRules.h"

namespace Battle {

int HalfOfHp(const GameWork::Param& fighter) {
    return fighter.hp / 2;
}

} // namespace Battle
