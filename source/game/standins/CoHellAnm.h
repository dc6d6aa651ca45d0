// The hell area scene.
// Stand-in until the issue of the hell scene: keeps the value. It ends in its first step.
#pragma once

#include "game/standins/EndsAtFirstStep.h"

namespace Game {

class CoHellAnm : public EndsAtFirstStep {
public:
    explicit CoHellAnm(int value) : value(value) {}

    int value;
};

} // namespace Game
