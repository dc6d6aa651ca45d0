// The devil's death: the devil player who dies returns to normal.
// Stand-in until the death issue: keeps the player. It ends in its first step.
#pragma once

#include "game/standins/EndsAtFirstStep.h"

namespace Game {

class CoDevilDeath : public EndsAtFirstStep {
public:
    explicit CoDevilDeath(int player) : player(player) {}

    int player;
};

} // namespace Game
