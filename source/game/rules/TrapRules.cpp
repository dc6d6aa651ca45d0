/*
 * Turns speeds and random draws handed in by the caller into trap results, keeping no state and
 * drawing nothing itself.
 */
#include "game/rules/TrapRules.h"

namespace Game {

// Owner 10 against victim 15 gives (20 - 15) x 100 / 10 = 50; a victim at least twice as fast
// gives 0.
int TrapHitChance(int ownerSpeed, int victimSpeed) {
    const int owner = ownerSpeed < 1 ? 1 : ownerSpeed;
    const long long chance = (2LL * owner - victimSpeed) * 100 / owner;
    return chance < 0 ? 0 : int(chance);
}

TrapOutcome TrapOutcomeOf(std::uint32_t draw) {
    const std::uint32_t r = draw % 8;
    if (r == 0) return TrapOutcome::kParalysis;
    return r <= 3 ? TrapOutcome::kAilment : TrapOutcome::kCrushing;
}

int CrushingDamage(int maxHp, std::uint32_t draw) {
    const std::uint32_t r = draw % 8;
    if (r == 0) return maxHp;
    return r <= 3 ? maxHp / 2 : maxHp / 3;
}

} // namespace Game
