// Shows damage on a player's piece.
// Stand-in until the movement issue: keeps the three values. It ends in its first step.
#pragma once

#include "game/standins/EndsAtFirstStep.h"

namespace Game {

class CoPlayerDamage : public EndsAtFirstStep {
public:
    CoPlayerDamage(int a, int b, int c) : a(a), b(b), c(c) {}

    int a;
    int b;
    int c;
};

} // namespace Game
