/*
 * The two helpers each clear one magic and report whether there was one to clear; BurnMagic uses
 * that answer to fall back on the other magic.
 */
#include "battle/rules/ability/BreathRules.h"

#include "foundation/records/Param.h"
#include "random/CRandom.h"

namespace Battle {

namespace BreathRulesLocal {

bool TakeAttack(GameWork::Param& target) {
    if (target.m_atk == 0) return false;
    target.m_atk_n = 0;
    target.m_atk = 0;
    return true;
}

bool TakeDefence(GameWork::Param& target) {
    if (target.m_def == 0) return false;
    target.m_def = 0;
    return true;
}

} // namespace BreathRulesLocal

int BurnMagic(GameWork::Param& target) {
    const std::uint32_t n = CRandom::Rand();
    // The draw sets only the order: a target holding just defence magic loses it on an odd number
    // too.
    if (n & 1u) {
        if (BreathRulesLocal::TakeAttack(target)) return kBreathAttackGone;
        if (BreathRulesLocal::TakeDefence(target)) return kBreathDefenceGone;
    } else {
        if (BreathRulesLocal::TakeDefence(target)) return kBreathDefenceGone;
        if (BreathRulesLocal::TakeAttack(target)) return kBreathAttackGone;
    }
    return kBreathNothing;
}

} // namespace Battle
