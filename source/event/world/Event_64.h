// The monsters' hibernation: every monster falls asleep and the week holds the hibernation state,
// in which most monster battles are skipped, until the next week wakes them.
#pragma once

#include "event/world/AnnouncedWorldEvent.h"

#include <memory>

namespace Event {

class Event_64 : public AnnouncedWorldEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);
    // The asleep entry of the monsters' status and the value it is given.
    static constexpr int kAsleepSlot = 1;
    static constexpr int kAsleep = 127;

protected:
    explicit Event_64(int eventNo);

    bool AfterWords(const QXFramework::Behaviour::Ptr& self) override;
    void CreateSprites() override;
    void HookEffects() override;
};

} // namespace Event
