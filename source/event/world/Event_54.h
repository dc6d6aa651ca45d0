// The great fire (event 38): every village of one continent loses its stored income and treasure,
// and each owner donates by the level of its villages and the week. Flames flicker over the picture.
#pragma once

#include "event/world/DonationEvent.h"

#include <memory>

namespace Event {

class Event_54 : public DonationEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

protected:
    explicit Event_54(int eventNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateSprites() override;
    void HookEffects() override;
};

} // namespace Event
