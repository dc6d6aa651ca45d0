// Hands one casino prize to the acting player: money into the fighter's money (nine digits, debts
// kept) with sound 49 and the money window refreshed; items, field magic and arms through the
// goods scenes (a full pocket asks what to drop); a treasure into the treasure counts. Each is
// announced first (money after it arrives).
#pragma once

#include "event/casino/Event_70.h"

namespace Event {

class Event_70::CoGetGift : public QXFramework::Behaviour::Co {
public:
    CoGetGift(Event_70& event, int code) : m_event(event), m_code(code) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    Event_70& m_event;
    int m_code;
};

} // namespace Event
