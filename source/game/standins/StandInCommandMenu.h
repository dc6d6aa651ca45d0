// The turn's command menu.
// Stand-in until the command menu is bound: every player chooses Move (Game::TurnOutcome 0), in
// the first step.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/turn/TurnWords.h"

namespace Game {

class StandInCommandMenu : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr) override {
        TurnOutcome = 0;
        m_resume = kFinished;
        return false;
    }
};

} // namespace Game
