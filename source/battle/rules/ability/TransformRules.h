// Transform: the caster's record becomes a copy of its target's.
#pragma once

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Battle {

// Writes, in this order: `transform` = true, `target` = the target's type, the battle weapon and
// shield of the target's player record, `orgType` = the caster's own type, then type, lv, hp,
// max_hp, the battle AT, DF, SP and MG, m_atk, m_def, m_atk_n of the target and the colour index of
// its player record. A target without a player record gives weapon, shield and colour index 0.
void TransformInto(GameWork::Param& caster, const GameWork::Param& target, const GameWork::PlayerParam* targetPlayer);

} // namespace Battle
