// The base of the board coroutines that later parts of the game fill in: until then each one
// ends in its first step and does nothing else.
#pragma once

#include "framework/script/Behaviour.h"

namespace Game {

class EndsAtFirstStep : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr) override {
        m_resume = kFinished;
        return false;
    }
};

} // namespace Game
