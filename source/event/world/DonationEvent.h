// A weekly world disaster that makes the owners of the struck villages donate: the sums by player,
// then one message a paying player in player index order, each with the money already taken.
#pragma once

#include "event/world/WorldEvent.h"
#include "event/world/WorldEventRules.h"

namespace Event {

class DonationEvent : public WorldEvent {
protected:
    using WorldEvent::WorldEvent;

    bool ChangesVillages() const override { return true; }
    // Takes the next player's donation from its money and shows text (the player's name and the
    // amount); true while a message shows, false once every player has been visited.
    bool PayNext(TextID text);

    // What each player index has to pay.
    PlayerAmounts amounts{};
    // The next player to pay (0-4).
    int payIndex = 0;
};

} // namespace Event
