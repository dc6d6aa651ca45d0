// Shows a player's status marks over its piece.
// Stand-in until the movement issue: keeps the player. It ends in its first step.
#pragma once

#include "game/standins/EndsAtFirstStep.h"

namespace Game {

class CoEntryStatusObject : public EndsAtFirstStep {
public:
    explicit CoEntryStatusObject(int player) : player(player) {}

    int player;
};

} // namespace Game
