// The destination search as a step of a board script: from the acting fighter's square over the
// loaded map (GameBehaviour::GoPlace); it ends in its first step with Game::DestCount and
// Game::DestList filled.
#pragma once

#include "framework/script/Behaviour.h"

namespace Game {

class CoGoPlace : public QXFramework::Behaviour::Co {
public:
    CoGoPlace(int startDirection, int steps, int mode)
        : m_direction(startDirection), m_steps(steps), m_mode(mode) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_direction, m_steps, m_mode;
};

} // namespace Game
