// The villain's exit from the board when the first area is cleared.
// Stand-in until the boss-check issue: the villain's piece stays; it ends in its first step.
#pragma once

#include "game/standins/EndsAtFirstStep.h"

namespace GameWork {
class Param;
}

namespace Game {

class CoBossOut : public EndsAtFirstStep {
public:
    explicit CoBossOut(GameWork::Param* fighter) : fighter(fighter) {}

    GameWork::Param* fighter;
};

} // namespace Game
