/*
 * Places five petals, one per script step, and leaves their motion to the drift loop of
 * SeasonEvent. The first three get longer periods, both when placed and after a wrap, so they stay
 * the slow ones.
 */
#include "event/season/Event_00.h"

#include <cstdlib>

namespace Event {

namespace Event_00Local {

// Sprite "I_HARU.spranm": 0 the season sprite, 1 and 2 the petals.
constexpr SeasonLook kSpring{"I_HARU.spranm", SeasonEvent::kSeasonSprite, 8, -40, 180, 180, 65, true, 1713};
// The first three petals are the slow ones.
constexpr int kSlowPetals = 3;

} // namespace Event_00Local

std::shared_ptr<EventBehaviour> Event_00::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_00>(eventNo);
}

Event_00::Event_00(int eventNo) : SeasonEvent(eventNo, Event_00Local::kSpring) {}

bool Event_00::Decorate(int k) {
    if (k >= kPetals) return false;
    DriftSprite d;
    // x falls in -80 to 79 and y in -88 to 23, inside the edges where MoveDrifts wraps a sprite.
    d.x = std::rand() % 160 - 80;
    d.y = std::rand() % 112 - 88;
    d.stepX = d.stepY = 1;
    const int extra = k < Event_00Local::kSlowPetals ? 2 : 0;
    // A slow petal steps every 5 or 6 frames, the others every 3 or 4.
    d.periodX = std::rand() % 2 + 3 + extra;
    d.periodY = std::rand() % 2 + 3 + extra;
    // Starting part-way through the period keeps the petals from stepping in unison.
    d.countX = std::rand() % d.periodX;
    d.countY = std::rand() % d.periodY;
    d.alive = 1;
    if (k < Event_00Local::kSlowPetals)
        MakeSprite(kFirstDrift + k, 2, d.x, d.y, 28);
    else
        MakeSprite(kFirstDrift + k, 1, d.x, d.y, 27);
    drifts.push_back(d);
    return true;
}

int Event_00::NextPeriodX(int k, int) {
    return std::rand() % 2 + 3 + (k < Event_00Local::kSlowPetals ? 2 : 0);
}

int Event_00::NextPeriodY(int k, int) {
    return std::rand() % 2 + 3 + (k < Event_00Local::kSlowPetals ? 2 : 0);
}

} // namespace Event
