// The goddess's halving: she speaks, in her pose 1.
#pragma once

#include "event/alliance/Event_40CoHalve.h"

namespace Event {

class Event_40::CoHalve2 : public Event_40::CoHalve {
public:
    using CoHalve::CoHalve;

protected:
    bool Open() override;
    AllianceDealScreen::Scene Scene() override;
};

} // namespace Event
