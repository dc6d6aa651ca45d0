// The save and load screen of the board.
// Stand-in until the save-screen issue: keeps the mode. It ends in its first step.
#pragma once

#include "game/standins/EndsAtFirstStep.h"

namespace Game {

class CoFileIO : public EndsAtFirstStep {
public:
    explicit CoFileIO(int mode) : mode(mode) {}

    int mode;
};

} // namespace Game
