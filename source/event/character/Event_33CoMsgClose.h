// Closes the peddler's name plate and then the message window, and forgets the plate's window.
#pragma once

#include "event/character/Event_33.h"

namespace Event {

class Event_33::CoMsgClose : public QXFramework::Behaviour::Co {
public:
    explicit CoMsgClose(Event_33& event) : m_event(event) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    Event_33& m_event;
};

} // namespace Event
