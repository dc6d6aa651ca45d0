// The god's halving: his lines in the plain message window.
#pragma once

#include "event/alliance/Event_40CoHalve.h"

namespace Event {

class Event_40::CoHalve1 : public Event_40::CoHalve {
public:
    using CoHalve::CoHalve;

protected:
    bool Open() override;
    AllianceDealScreen::Scene Scene() override;
};

} // namespace Event
