// Declared here; built with the rest of the peddler's scene.
#pragma once

#include "event/character/Event_33.h"

namespace Event {

class Event_33::CoSetPanel : public QXFramework::Behaviour::Co {
public:
    explicit CoSetPanel(Event_33& event) : m_event(event) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    Event_33& m_event;
    int m_step = 0;
};

} // namespace Event
