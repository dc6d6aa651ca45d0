/*
 * Judges attack targets and trap placement without keeping state between calls. CpuAcceptsTarget
 * tries three overriding cases before the test of the mode, and CpuPlacementRoll maps the kind of
 * square to a fixed answer or to one draw.
 */
#include "gamework/rules/CpuAttackRules.h"

namespace GameWork {

bool CpuAcceptsTarget(const CpuTargetFacts& t, int mode, bool aggressive) {
    const int dmg = t.damage, hit = t.chance;
    // Strict: damage equal to the remaining hp does not count as a kill.
    const bool kills = dmg > t.hp;
    if (t.player && t.wanted && hit >= 60 && (kills || dmg == 0)) return true;
    if (t.player && dmg > 0 && hit >= 60 && t.holdsNitroglycerin) return true;
    if (aggressive && (mode == 0 || mode == 6) && kills && hit >= 50) return true;
    const bool ahead = t.player && t.ranksAhead;
    switch (mode) {
    case 1:
        return kills && hit >= 50 && ahead;
    case 2:
        return kills && ahead;
    case 3:
        return hit >= 70 && ahead;
    case 4:
        return hit >= 70;
    case 5:
        return ahead;
    case 8: {
        const int half = t.maxHp / 2;
        // The hit must take the target from half or above to half or below: with maxHp 100 and hp
        // 70, damage 20 qualifies and 19 does not.
        return hit >= 60 && t.hp >= half && t.hp - dmg <= half;
    }
    case 9:
        return hit >= 90;
    default:
        return false;
    }
}

int CpuPlacementRoll(int shownMap, int kind, bool ownTopVillage, const std::function<std::uint32_t()>& draw) {
    if (shownMap >= 4) return 1;
    // A roll of n gives 0, which means place, when the draw divides evenly by n, so roll(2) places
    // far more often than roll(10).
    auto roll = [&draw](std::uint32_t modulus) { return int(draw() % modulus); };
    if (kind >= 180) return 0;
    if (kind >= 120) return ownTopVillage ? roll(2) : 0;
    if (kind >= 110) return 0;
    if (kind >= 100 || (kind >= 90 && kind <= 99) || (kind >= 70 && kind <= 79)) return roll(2);
    if (kind >= 80 && kind <= 89) return roll(4);
    if (kind >= 60 && kind <= 69) return roll(3);
    if (kind == 50) return roll(6);
    if (kind == 40) return roll(8);
    if (kind == 41) return roll(10);
    return 1;
}

} // namespace GameWork
