// Summer: now and then sprite 351 plays its animation from the beginning.
#pragma once

#include "event/season/SeasonEvent.h"

#include <memory>

namespace Event {

class Event_01 : public SeasonEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);
    static constexpr int kSummerSprite = 351;

protected:
    explicit Event_01(int eventNo);

    void SeasonHook() override;
};

} // namespace Event
