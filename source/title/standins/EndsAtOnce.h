// The base of the setup screens that later parts of the game fill in: until then each one does its
// least work for the flow that started it in its first step and ends there.
#pragma once

#include "title/setup/GoCoroutine.h"
#include "title/setup/TotalCoroutine.h"

#include <memory>

namespace Title {

class EndsAtOnce : public TitleGo::GoCoroutine {
public:
    EndsAtOnce(int* status, TitleGo::TotalCoroutine* flow) : GoCoroutine(status), m_flow(flow) {}

    bool operator()(std::shared_ptr<QXFramework::Behaviour> self) override {
        if (m_flow) Finish(*m_flow, *self);
        m_resume = kFinished;
        return false;
    }

    TitleGo::TotalCoroutine* GetFlow() const { return m_flow; }

protected:
    // What the screen leaves in the flow when it ends.
    virtual void Finish(TitleGo::TotalCoroutine& flow, QXFramework::Behaviour& behaviour) = 0;

private:
    TitleGo::TotalCoroutine* m_flow;
};

} // namespace Title
