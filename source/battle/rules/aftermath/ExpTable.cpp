/*
 * Computes level thresholds from a cubic formula with a fixed top value.
 */
#include "battle/rules/aftermath/ExpTable.h"

namespace Battle {

namespace ExpTableLocal {
constexpr unsigned kLastLevel = 99;
} // namespace ExpTableLocal

std::uint32_t ExpTable(unsigned level) {
    if (level == 0) return 0;
    if (level >= ExpTableLocal::kLastLevel) return 4294967143u;
    const std::uint32_t l = level;
    // The division leaves no remainder; level 2 gives 312 / 3 = 104.
    return (8 * l * l * l + 36 * l * l + 52 * l) / 3;
}

} // namespace Battle
