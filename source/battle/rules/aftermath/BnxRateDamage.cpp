/*
 * Turns a damage value into a rating column by counting the hits needed, then into text.
 */
#include "battle/rules/aftermath/BnxRateDamage.h"

#include "battle/rules/aftermath/BnxRatingTable.h"

#include <cstddef>
#include <cstdint>

namespace Battle {

int BnxRateColumn(const PL_ODER& context, int damage, int hp) {
    if (context.actingSide == context.defenderSlot) return 5;
    // Comes before the hit tests, where 0 damage against 0 HP would count as one hit.
    if (damage <= 0) return 4;
    // In 64 bits: three hits of a large damage must not overflow.
    const std::int64_t h = hp;
    const std::int64_t d = damage;
    if (h - d <= 0) return 0;
    if (h - 2 * d <= 0) return 1;
    // HP 100 and damage 40 leave 60, 20, then -20: column 2.
    if (h - 3 * d <= 0) return 2;
    return 3;
}

const char* BnxRateDamage(const PL_ODER& context, int damage, int hp, int row) {
    // A row other than 1 reads row 0.
    const std::size_t r = row == 1 ? 1 : 0;
    return GetText(BnxRatingTable[r][std::size_t(BnxRateColumn(context, damage, hp))]);
}

} // namespace Battle
