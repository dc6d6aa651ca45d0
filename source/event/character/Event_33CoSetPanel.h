// The peddler's panel row: panels 0-4 (objects 242-246) with their labels (252-256) at x -120, -60,
// 0, 60 and 120. Shown at once, or first slid together onto the left slot and then slid out anew.
#pragma once

#include "event/character/Event_33.h"

#include <array>

namespace Event {

class Event_33::CoSetPanel : public QXFramework::Behaviour::Co {
public:
    // collapse -1 shows the new row at once; panels[k] is the sequence of panel k (0: none).
    CoSetPanel(Event_33& event, int collapse, std::array<int, 5> panels)
        : m_event(event), m_collapse(collapse), m_panels(panels) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    void MakeRow();
    Event_33& m_event;
    int m_collapse;
    std::array<int, 5> m_panels;
    int m_frames = 0;
};

} // namespace Event
