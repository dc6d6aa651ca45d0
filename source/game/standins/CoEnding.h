// The ending of a game.
// Stand-in until the ending issue: leaves the board game for the logo in its first step.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/mode/LeaveGame.h"

namespace Game {

class CoEnding : public QXFramework::Behaviour::Co {
public:
    explicit CoEnding(int finalWeek) : finalWeek(finalWeek) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        LeaveGame(0);
        m_resume = kFinished;
        return false;
    }

    int finalWeek;
};

} // namespace Game
