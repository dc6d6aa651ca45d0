// Depopulation (event 35): every town and city of one continent goes down a level, owned or not.
#pragma once

#include "event/world/ContinentLevelEvent.h"

#include <memory>

namespace Event {

class Event_51 : public ContinentLevelEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

protected:
    explicit Event_51(int eventNo);

    void CreateSprites() override;
    void Strike(int continent) override;
};

} // namespace Event
