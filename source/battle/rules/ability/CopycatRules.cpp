/*
 * Compares two fighters stat by stat and writes the higher values of the opponent into the
 * override record. The fighters themselves are only read, so copying one stat cannot affect the
 * comparison of the next.
 */
#include "battle/rules/ability/CopycatRules.h"

#include "battle/rules/state/BtChance.h"
#include "random/CRandom.h"

namespace Battle {

namespace CopycatRulesLocal {

// By CopycatStat: the fighter's current value and the override it is copied into.
constexpr int GameWork::Param::*kCurrent[4] = {&GameWork::Param::atk, &GameWork::Param::def, &GameWork::Param::spd,
                                               &GameWork::Param::mgc};
// Must keep the order of kCurrent and CopycatStat, because one index is used for both tables.
constexpr int GameWork::BT_STAT::*kOverride[4] = {&GameWork::BT_STAT::atk, &GameWork::BT_STAT::dfc,
                                                  &GameWork::BT_STAT::spd, &GameWork::BT_STAT::mgc};

} // namespace CopycatRulesLocal

CopycatResult CopyHigherStats(const GameWork::Param& user, const GameWork::Param& opponent,
                              GameWork::BT_STAT& overrides) {
    CopycatResult result;
    bool any = false;
    for (int stat = kCopyAttack; stat <= kCopyMagic; ++stat) {
        const int theirs = opponent.*CopycatRulesLocal::kCurrent[stat];
        if (user.*CopycatRulesLocal::kCurrent[stat] >= theirs) continue;
        // Candidates are packed from the front, so the first count entries are valid for the pick
        // below.
        result.candidates[std::size_t(result.count++)] = stat;
        if ((CRandom::Rand() & 1u) == 0) {
            overrides.*CopycatRulesLocal::kOverride[stat] = theirs;
            result.copied[std::size_t(stat)] = true;
            any = true;
        }
    }
    // If only speed is lower and its draw is odd, this picks from that single candidate and copies
    // speed after all.
    if (result.count > 0 && !any) {
        const int stat = PickRandom(result.candidates.data(), result.count);
        overrides.*CopycatRulesLocal::kOverride[stat] = opponent.*CopycatRulesLocal::kCurrent[stat];
        result.copied[std::size_t(stat)] = true;
    }
    return result;
}

} // namespace Battle
