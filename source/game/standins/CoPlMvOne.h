// Moves a player's piece one square.
// Stand-in until the movement issue: keeps the player, the direction and the flag. It ends in its first step.
#pragma once

#include "game/standins/EndsAtFirstStep.h"

namespace Game {

class CoPlMvOne : public EndsAtFirstStep {
public:
    CoPlMvOne(int player, int direction, int flag) : player(player), direction(direction), flag(flag) {}

    int player;
    int direction;
    int flag;
};

} // namespace Game
