/*
 * Draws the two offsets in separate statements, so the first draw is surely dy.
 */
#include "battle/rules/ability/SingRules.h"

#include "random/CRandom.h"

namespace Battle {

std::array<int, 2> DrawNoteSpread() {
    const int dy = 127 - int(CRandom::Rand() & 0xFFu);
    const int dz = 127 - int(CRandom::Rand() & 0xFFu);
    return {dy, dz};
}

} // namespace Battle
