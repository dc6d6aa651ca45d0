// The checks, screens and computer-player steps that the turn menu and the turn set-up start from
// later parts of the game. Stand-in until those parts land: it notes its name, leaves its neutral
// result (the function given) and ends in its first step.
#pragma once

#include "game/standins/EndsAtFirstStep.h"

#include <functional>
#include <string>
#include <utility>

namespace Game {

class CoMenuStep : public EndsAtFirstStep {
public:
    explicit CoMenuStep(std::function<void()> leave = {}) : m_leave(std::move(leave)) {}
    // A stand-in that notes its name when it runs.
    CoMenuStep(std::string standIn, std::function<void()> leave)
        : EndsAtFirstStep(std::move(standIn)), m_leave(std::move(leave)) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_leave) m_leave();
        return EndsAtFirstStep::operator()(std::move(self));
    }

private:
    std::function<void()> m_leave;
};

} // namespace Game
