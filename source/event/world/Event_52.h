// The staff's holiday trip (event 36): the arms, item and magic shops close for the rest of the
// week (weekly state 1).
#pragma once

#include "event/world/WorldEvent.h"

#include <memory>

namespace Event {

class Event_52 : public WorldEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

protected:
    explicit Event_52(int eventNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void HookEffects() override;
};

} // namespace Event
