// The end-of-game check after each turn.
// Stand-in until the end-of-game issue: the game goes on (Game::EndCheckResult 0). It ends in its
// first step.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/turn/TurnWords.h"

namespace Game {

class CoCheckEndGame : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr) override {
        EndCheckResult = 0;
        m_resume = kFinished;
        return false;
    }
};

} // namespace Game
