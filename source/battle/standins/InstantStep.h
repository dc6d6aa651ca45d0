// The shape of the battle's stand-in steps: a coroutine that does its work in its first step and
// ends there, as the later choice and presentation steps will do in many frames.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class InstantStep : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) final {
        Step(self);
        m_resume = kFinished;
        return false;
    }

protected:
    virtual void Step(const QXFramework::Behaviour::Ptr& self) = 0;
};

} // namespace Battle
