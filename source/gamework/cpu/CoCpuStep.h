// A computer player's decision as a step of a board script: its first step starts the decision on
// the running behaviour and waits while the decision runs; at its end it hands the result on.
#pragma once

#include "framework/script/Behaviour.h"

#include <functional>
#include <utility>

namespace GameWork {

class CoCpuStep : public QXFramework::Behaviour::Co {
public:
    using Start = std::function<bool(const QXFramework::Behaviour::Ptr&)>;
    using End = std::function<void()>;

    explicit CoCpuStep(Start start, End end = {}) : m_start(std::move(start)), m_end(std::move(end)) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume == kStart) {
            m_resume = 1;
            if (m_start && m_start(self)) return true;
        }
        if (m_end) m_end();
        m_resume = kFinished;
        return false;
    }

private:
    Start m_start;
    End m_end;
};

} // namespace GameWork
