// The clearance sale: for the rest of the week every shop sells at half price.
#pragma once

#include "event/world/AnnouncedWorldEvent.h"

#include <memory>

namespace Event {

class Event_66 : public AnnouncedWorldEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

protected:
    explicit Event_66(int eventNo);

    bool AfterWords(const QXFramework::Behaviour::Ptr& self) override;
    void CreateSprites() override;
};

} // namespace Event
