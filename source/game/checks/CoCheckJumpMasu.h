// The check of the square the board cursor stands on when goods or a spell asked the player to pick
// one: it answers in Game::CursorSteps::JumpDestination (-1 refused, else the jump mode's answer)
// and ends in its first step.
#pragma once

#include "framework/script/Behaviour.h"

namespace Game {

class CoCheckJumpMasu : public QXFramework::Behaviour::Co {
public:
    explicit CoCheckJumpMasu(int mode) : m_mode(mode) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_mode;
};

} // namespace Game
