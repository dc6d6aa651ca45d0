// The state of the direction of one action that the direction, the blow, the magic effects and the
// influences share: the blow's phase, the finishing replay's stage, the pause of the scripts, the
// last Game::DamageFighter result of the action and the knock-back factor. Reset at the start and
// at the end of every action.
#pragma once

#include <cstdint>

namespace Battle {

struct DirectionState {
    std::int32_t hitPhase = 0;
    std::int32_t finishStage = 0;
    std::int32_t pauseFrames = 0;
    // 0 the fighter lives, 1 defeated, 2 revived by a Revival, 3 by a Resurrector that stays, 4 by a
    // Resurrector used up.
    std::int32_t restoreCode = 0;
    float knockBack = 1.0f;

    void ResetAction() {
        hitPhase = 0;
        finishStage = 0;
        pauseFrames = 0;
        restoreCode = 0;
    }
};

// The one direction state of the battle.
extern DirectionState Direction;

} // namespace Battle
