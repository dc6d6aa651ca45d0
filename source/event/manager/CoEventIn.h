// The intro that plays while the "Read Event" thread builds a character event: the board picture is
// frozen into a texture, pulses twice, zooms into the viewer and fades to black.
// Stand-in until the intro lands: it ends in its first step.
#pragma once

#include "event/manager/EventManager.h"

namespace Event {

class EventManager::CoEventIn : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr) override {
        m_resume = kFinished;
        return false;
    }
};

} // namespace Event
