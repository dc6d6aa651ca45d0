// A short sequence of the casino's window steps run as one coroutine: each step runs in turn, and
// one that started something to wait for (it returns true) suspends the sequence until that has
// finished. The rules window, its closing and the confirm hint are such sequences.
#pragma once

#include "event/casino/Event_70.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Event {

class Event_70::CoSteps : public QXFramework::Behaviour::Co {
public:
    using Step = std::function<bool()>;
    explicit CoSteps(std::vector<Step> steps) : m_steps(std::move(steps)) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        while (m_next < m_steps.size())
            if (m_steps[m_next++]()) return true;
        m_resume = kFinished;
        return false;
    }

private:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
};

} // namespace Event
