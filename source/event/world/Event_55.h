// The epidemic (event 39): as the week's world event every village of the world loses its stored
// income and treasure; requested after a village visit only the village under the acting player.
// Each owner donates 1000 G a week number for every struck village it owns.
#pragma once

#include "event/world/DonationEvent.h"

#include <memory>

namespace Event {

class Event_55 : public DonationEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

protected:
    explicit Event_55(int eventNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateSprites() override;

private:
    // The single village's plague: false (after a report) when the acting player stands on no
    // village square.
    bool StrikeVillageUnderfoot();
};

} // namespace Event
