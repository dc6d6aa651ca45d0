// A roulette that rolls 0 at once, for the tests of the turn and its menu: they do not spin the
// wheels (the roulette's own tests do).
#pragma once

#include "game/roulette/CoRoulette.h"
#include "game/script/CoMakers.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/TurnWords.h"

#include <memory>

namespace TurnTest {

class RollsZero : public Game::CoRoulette {
public:
    using CoRoulette::CoRoulette;
    bool operator()(QXFramework::Behaviour::Ptr) override {
        Game::RouletteResult = 0;
        m_resume = kFinished;
        return false;
    }
};

// Binds the roulette that rolls 0 while it lives.
class RollsZeroScope : public Game::Maker<std::shared_ptr<Game::CoRoulette>(int, int)>::Scope {
public:
    RollsZeroScope()
        : Scope(Game::Makers::roulette,
                [](int wheels, int style) { return Game::GameBehaviour::MakeCo<RollsZero>(wheels, style); }) {}
};

} // namespace TurnTest
