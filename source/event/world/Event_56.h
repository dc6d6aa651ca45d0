// The strike (event 40): nobody may enter a city, town or village for the rest of the week, and the
// villages yield nothing (weekly state 2).
#pragma once

#include "event/world/WorldEvent.h"

#include <memory>

namespace Event {

class Event_56 : public WorldEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

protected:
    explicit Event_56(int eventNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateSprites() override;
};

} // namespace Event
