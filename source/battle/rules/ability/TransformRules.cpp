/*
 * Overwrites the caster's battle identity and values with the target's, keeping its former type
 * for later.
 */
#include "battle/rules/ability/TransformRules.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"

namespace Battle {

void TransformInto(GameWork::Param& caster, const GameWork::Param& target, const GameWork::PlayerParam* targetPlayer) {
    GameWork::BT_STAT& b = caster.bt_stat;
    b.transform = true;
    b.target = int(target.type);
    b.weapon = targetPlayer ? targetPlayer->weapon : 0;
    b.shield = targetPlayer ? targetPlayer->shield : 0;
    // Saved before the type is overwritten: the aftermath gives it back.
    b.orgType = caster.type;
    caster.type = target.type;
    caster.lv = target.lv;
    // Current and maximum HP are copied together, so a target at 40 of 100 gives a caster at 40 of
    // 100.
    caster.hp = target.hp;
    caster.max_hp = target.max_hp;
    // These four go into bt_stat; the caster's own atk, def, spd and mgc stay unchanged.
    b.atk = target.atk;
    b.dfc = target.def;
    b.spd = target.spd;
    b.mgc = target.mgc;
    caster.m_atk = target.m_atk;
    caster.m_def = target.m_def;
    caster.m_atk_n = target.m_atk_n;
    b.paletteIndex = targetPlayer ? targetPlayer->paletteIndex : 0;
}

} // namespace Battle
