// The trap check of the square a piece stopped on.
// Stand-in until the issue of traps: keeps nothing. It ends in its first step.
#pragma once

#include "game/standins/EndsAtFirstStep.h"

namespace Game {

class CoCheckTrap : public EndsAtFirstStep {
public:
    CoCheckTrap() = default;
};

} // namespace Game
