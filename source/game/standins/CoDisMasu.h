// The square dispatch after a move.
// Stand-in until the square-dispatch issue: nothing happens on the square (Game::MasuResult 0). It
// ends in its first step.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/turn/TurnWords.h"

namespace Game {

class CoDisMasu : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr) override {
        MasuResult = 0;
        m_resume = kFinished;
        return false;
    }
};

} // namespace Game
