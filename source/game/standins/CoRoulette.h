// Runs the movement roulette and waits for its result.
// Stand-in until the roulette issue: keeps the wheels and the style, and keeps bit 0x20 set while it
// lives (the game waits for a decision). It ends in its first step.
#pragma once

#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"

namespace Game {

class CoRoulette : public EndsAtFirstStep, public SetsFlag20 {
public:
    CoRoulette(int wheels, int style) : wheels(wheels), style(style) {}

    int wheels;
    int style;
};

} // namespace Game
