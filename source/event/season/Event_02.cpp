/*
 * Supplies one season's look and a factory; the whole script, with its fade, sound and text, runs
 * in SeasonEvent, without drifting sprites.
 */
#include "event/season/Event_02.h"

namespace Event {

namespace Event_02Local {

// Sprite "I_AKI.spranm": 0 the season sprite.
constexpr SeasonLook kAutumn{"I_AKI.spranm", SeasonEvent::kSeasonSprite, -8, -24, 255, 225, 67, false, 1715};

} // namespace Event_02Local

std::shared_ptr<EventBehaviour> Event_02::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_02>(eventNo);
}

Event_02::Event_02(int eventNo) : SeasonEvent(eventNo, Event_02Local::kAutumn) {}

} // namespace Event
