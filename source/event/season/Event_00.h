// Spring: five petals drift over the picture; the pads are not read while they are placed.
#pragma once

#include "event/season/SeasonEvent.h"

#include <memory>

namespace Event {

class Event_00 : public SeasonEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);
    static constexpr int kPetals = 5;

protected:
    explicit Event_00(int eventNo);

    bool Decorate(int k) override;
    bool PadOffWhileDecorating() const override { return true; }
    int NextPeriodX(int k, int period) override;
    int NextPeriodY(int k, int period) override;
};

} // namespace Event
