// Winter: forty flakes fall over the picture and sprite 350 flies once across it.
#pragma once

#include "event/season/SeasonEvent.h"

#include <memory>

namespace Event {

class Event_03 : public SeasonEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);
    static constexpr int kFlakes = 40;
    static constexpr int kFlyer = 350;

    // The straight flight of sprite 350 (layout units); duration 0: no flight (any more).
    struct Flight {
        int frame = 0;
        int duration = 240;
        int fromX = 160, fromY = -48;
        int toX = -64, toY = -88;
    };
    Flight flight;

protected:
    explicit Event_03(int eventNo);

    bool Decorate(int k) override;
    int NextPeriodY(int k, int period) override;
    void SeasonHook() override;
};

} // namespace Event
