// The state one action's direction shares with the sequences it runs: the influences, the blow's
// reception and the magic effects read and write it between their steps.
#pragma once

#include <cstdint>

namespace Battle {

struct DirectionState {
    // The last Game::DamageFighter result of this action: 0 the fighter lives, 1 it fell, 2 a
    // Revival brought it back, 3 a Resurrector did, 4 a Resurrector did and broke.
    std::int32_t restoreCode = 0;
    // The phase of the blow in flight (0 none ... 8 already handled).
    std::int32_t hitPhase = 0;
    // The finishing replay's stage: 0 none, 1 requested, 2, 3, 5, 6.
    std::int32_t finishStage = 0;
    // Frames during which neither direction script is stepped.
    std::int32_t pauseFrames = 0;
    // Knock-back factor of the current offence, 1.0 or 2.0.
    float knockBack = 1.0f;
};

// The direction state of the running action.
extern DirectionState Direction;

} // namespace Battle
