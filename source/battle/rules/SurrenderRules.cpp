/*
 * Turns speeds, skills and treasures into percentages and leaves the draw to BtChance.
 * DecideSurrender gets its percentage from SurrenderChance, while SkillSucceeds takes one the
 * caller has already worked out.
 */
#include "battle/rules/SurrenderRules.h"

#include "battle/rules/state/BtChance.h"
#include "battle/rules/SkillSuccessTable.h"
#include "game/rules/Treasures.h"

#include <algorithm>

namespace Battle {

int SurrenderChance(int defenderSpeed, int attackerSpeed, bool forced) {
    // Widened first so that extreme speeds cannot overflow. Speed 30 against 50 gives 80; 10
    // against 90 would give 20 and is raised to 50.
    const long long diff = static_cast<long long>(defenderSpeed) - attackerSpeed;
    if (diff >= 0 || forced) return 100;
    return static_cast<int>(std::max<long long>(diff + 100, 50));
}

bool DecideSurrender(const Combatant& attacker, const Combatant& defender, bool forced) {
    if (!defender.player && defender.monsterRow == kMonsterSlipAway) return true;
    const int chance = SurrenderChance(defender.param->spd, attacker.param->spd, forced);
    if (BtChance(chance)) return true;
    return attacker.param->bt_stat.confident != 0;
}

int SkillSuccessChance(int skill, int targetFighter) {
    if (skill < 0 || skill >= kSkillCount) return 0;
    int chance = SkillSuccessTable[std::size_t(skill)];
    for (const GuardTreasure& guard : GuardTreasureTable) {
        if (guard.skill != skill && guard.otherSkill != skill) continue;
        // The result is not clamped here and may fall below 0; two Earplugs lower Roar from 50 to
        // 40.
        chance -= kGuardPercentPerTreasure * Game::GetTreasureCount(targetFighter, guard.treasure);
    }
    return chance;
}

bool SkillSucceeds(int chance) { return BtChance(chance); }

int IronSlicingSwordDamage(int atk) { return static_cast<int>(static_cast<float>(atk * 2) * 2.5f); }

} // namespace Battle
