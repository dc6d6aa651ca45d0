// Runs the movement roulette and waits for its result.
// Stand-in until the roulette issue: keeps the wheels and the style, and keeps bit 0x20 set while it
// lives (the game waits for a decision). It ends in its first step with a roll of 0.
#pragma once

#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"
#include "game/turn/TurnWords.h"

namespace Game {

class CoRoulette : public EndsAtFirstStep, public SetsFlag20 {
public:
    CoRoulette(int wheels, int style) : wheels(wheels), style(style) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        RouletteResult = 0;
        return EndsAtFirstStep::operator()(std::move(self));
    }

    int wheels;
    int style;
};

} // namespace Game
