// The god's praise: when the current player (or its alliance) holds the Boon-sai, the god stops to
// sing its praises. It gives nothing.
#pragma once

#include "event/reward/Event_12.h"

namespace Event {

class Event_12::CoPraise : public QXFramework::Behaviour::Co {
public:
    explicit CoPraise(Event_12& event) : m_event(event) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    Event_12& m_event;
};

} // namespace Event
