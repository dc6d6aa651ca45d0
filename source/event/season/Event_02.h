// Autumn: the season picture, its sprite and the ambient sound, without further decoration.
#pragma once

#include "event/season/SeasonEvent.h"

#include <memory>

namespace Event {

class Event_02 : public SeasonEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

protected:
    explicit Event_02(int eventNo);
};

} // namespace Event
