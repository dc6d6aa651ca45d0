/*
 * One masked draw picks the skill, which goes both into the monster row and back to the caller.
 */
#include "battle/rules/RaruzezSkill.h"

#include "battle/rules/MonsterTable.h"
#include "random/CRandom.h"

namespace Battle {

std::int32_t DrawRaruzezSkill() {
    const std::int32_t skill = RaruzezSkillTable[CRandom::Rand() & 31u];
    ENE_DATA[kRaruzezRow].skill = skill;
    return skill;
}

} // namespace Battle
