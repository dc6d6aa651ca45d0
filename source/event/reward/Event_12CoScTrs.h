// The chapter's treasures: the god (in chapter 8 the goddess, in chapter 6 nobody) says a line, and
// the current player receives the one or two treasures of the chapter in its own table, each
// announced after it is added. A chapter outside 1-9 gives nothing.
#pragma once

#include "event/reward/Event_12.h"

namespace Event {

class Event_12::CoScTrs : public QXFramework::Behaviour::Co {
public:
    explicit CoScTrs(Event_12& event) : m_event(event) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    // Adds treasure id to the current player's own table and announces it.
    bool Give(int id);

    Event_12& m_event;
};

} // namespace Event
