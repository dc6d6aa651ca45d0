// The base of the board coroutines that later parts of the game fill in: until then each one
// ends in its first step and does nothing else. A stand-in made with a name notes it
// (Utility::NoteStandIn) each time it runs.
#pragma once

#include "foundation/core/StandIns.h"
#include "framework/script/Behaviour.h"

#include <string>
#include <utility>

namespace Game {

class EndsAtFirstStep : public QXFramework::Behaviour::Co {
public:
    explicit EndsAtFirstStep(std::string standIn = {}) : m_standIn(std::move(standIn)) {}

    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (!m_standIn.empty()) Utility::NoteStandIn(m_standIn);
        m_resume = kFinished;
        return false;
    }

private:
    std::string m_standIn;
};

} // namespace Game
