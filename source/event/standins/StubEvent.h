// An event whose part has not landed yet: its script ends in its first step, it loads nothing, draws
// nothing from CRandom and has no follow-up. Entries 6 and 11-48 of the factory table make it until
// their own parts replace them.
#pragma once

#include "event/base/EventBehaviour.h"
#include "foundation/core/StandIns.h"

#include <memory>
#include <string>

namespace Event {

class StubEvent : public EventBehaviour {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    bool operator()(QXFramework::Behaviour::Ptr) override {
        Utility::NoteStandIn("Event::StubEvent " + std::to_string(GetEventNo()));
        m_resume = kFinished;
        return false;
    }

protected:
    StubEvent(int eventNo, int bgNo) : EventBehaviour(eventNo) { this->bgNo = bgNo; }
};

} // namespace Event
