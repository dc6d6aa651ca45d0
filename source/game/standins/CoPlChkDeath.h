// The check after a fighter took damage on the board: the damage, then death or revival.
// Stand-in until the death issue: keeps the target and the damage result. It ends in its first step.
#pragma once

#include "game/standins/EndsAtFirstStep.h"

namespace Game {

class CoPlChkDeath : public EndsAtFirstStep {
public:
    CoPlChkDeath(int target, int damageResult) : target(target), damageResult(damageResult) {}

    int target;
    int damageResult;
};

} // namespace Game
