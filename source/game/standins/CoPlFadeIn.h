// Fades a player's piece in on the board.
// Stand-in until the movement issue: keeps the player. It ends in its first step.
#pragma once

#include "game/standins/EndsAtFirstStep.h"

namespace Game {

class CoPlFadeIn : public EndsAtFirstStep {
public:
    explicit CoPlFadeIn(int player) : player(player) {}

    int player;
};

} // namespace Game
