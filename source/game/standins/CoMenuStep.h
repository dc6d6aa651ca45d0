// The checks, screens and computer-player steps that the turn menu and the turn set-up start from
// later parts of the game. Stand-in until those parts land: it leaves its neutral result (the
// function given) and ends in its first step.
#pragma once

#include "game/standins/EndsAtFirstStep.h"

#include <functional>
#include <utility>

namespace Game {

class CoMenuStep : public EndsAtFirstStep {
public:
    explicit CoMenuStep(std::function<void()> leave = {}) : m_leave(std::move(leave)) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_leave) m_leave();
        return EndsAtFirstStep::operator()(std::move(self));
    }

private:
    std::function<void()> m_leave;
};

} // namespace Game
