// The drought: every village a player owns loses its stored income and its treasure; the sun burns
// over the picture and a heat shimmer rises now and then.
#pragma once

#include "event/world/AnnouncedWorldEvent.h"

#include <memory>

namespace Event {

class Event_60 : public AnnouncedWorldEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

protected:
    explicit Event_60(int eventNo);

    void BeforeWords() override;
    void CreateSprites() override;
    void HookEffects() override;
    bool ChangesVillages() const override { return true; }
};

} // namespace Event
