#include "event/season/Event_01.h"

#include <cstdlib>

namespace Event {

namespace Event_01Local {

// Sprite "I_NATU.spranm": 0 the season sprite (350), 1 the animation of sprite 351.
constexpr SeasonLook kSummer{"I_NATU.spranm", 350, 8, -24, 225, 225, 66, false, 1714};

} // namespace Event_01Local

std::shared_ptr<EventBehaviour> Event_01::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_01>(eventNo);
}

Event_01::Event_01(int eventNo) : SeasonEvent(eventNo, Event_01Local::kSummer) {}

void Event_01::SeasonHook() {
    // Making it again replaces the one that plays, so its animation starts over.
    if (std::rand() % 100 == 0) MakeSprite(kSummerSprite, 1, -40, 40, 268);
}

} // namespace Event
