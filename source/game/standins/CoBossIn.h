// A boss's entrance on the board.
// Stand-in until the boss-entrance issue: keeps the entrance argument, and keeps bit 0x20 clear while it
// lives (a presentation plays). It ends in its first step.
#pragma once

#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"

namespace Game {

class CoBossIn : public EndsAtFirstStep, public ClearsFlag20 {
public:
    explicit CoBossIn(int entrance) : entrance(entrance) {}

    int entrance;
};

} // namespace Game
