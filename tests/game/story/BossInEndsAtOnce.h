// The boss entrance in its starting form only, for tests that look at what starts the entrance
// and not at the entrance's scene: it ends in its first step.
#pragma once

#include "game/story/CoBossIn.h"

class BossInEndsAtOnce : public Game::CoBossIn {
public:
    using Game::CoBossIn::CoBossIn;
    bool operator()(QXFramework::Behaviour::Ptr) override {
        m_resume = kFinished;
        return false;
    }
};
