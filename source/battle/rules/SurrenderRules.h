// Whether a defending side that chose surrender gets away, and the success of a special skill.
#pragma once

#include "battle/rules/Combatant.h"

namespace Battle {

// The monster row that always gets away and whose escape skill always works.
inline constexpr int kMonsterSlipAway = 175;

// The surrender chance: 100 when the defender is at least as fast as the attacker or its surrender
// was forced, else 100 + the speed difference, at least 50.
int SurrenderChance(int defenderSpeed, int attackerSpeed, bool forced);

// Decides a surrender: the monster of row 175 gets away without a draw; anyone else draws one
// chance test and also gets away, after the draw, from a `confident` attacker.
bool DecideSurrender(const Combatant& attacker, const Combatant& defender, bool forced);

// The success percent of special skill `skill` against target fighter: the table value less 5 for
// each guard treasure of the skill the target holds. A skill id outside 0-35 (a negative id is the
// placeholder of a monster whose skill has not been set) has chance 0 and reads no table.
int SkillSuccessChance(int skill, int targetFighter);

// One success draw, always made: false when chance is 0 or less or the byte exceeds
// min(chance, 100) x 255 / 100.
bool SkillSucceeds(int chance);

// The Iron-Slicing Sword's damage: trunc(float(AT x 2) x 2.5).
int IronSlicingSwordDamage(int atk);

} // namespace Battle
