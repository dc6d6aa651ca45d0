/*
 * Places forty flakes and one flyer in a single script step. The shared drift loop then moves the
 * flakes, while SeasonHook carries the flyer along a straight line and hides it at the end.
 */
#include "event/season/Event_03.h"

#include "framework/object/Object.h"
#include "framework/display/S2DObject.h"

#include <cstdlib>

namespace Event {

namespace Event_03Local {

// Sprite "I_FUYU.spranm": 0 the slow flakes, 1 the fast ones, 2 the flyer.
constexpr SeasonLook kWinter{"I_FUYU.spranm", -1, 0, 0, 160, 160, 68, false, 1716};
// The first thirty flakes fall slowly.
constexpr int kSlowFlakes = 30;

} // namespace Event_03Local

std::shared_ptr<EventBehaviour> Event_03::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_03>(eventNo);
}

Event_03::Event_03(int eventNo) : SeasonEvent(eventNo, Event_03Local::kWinter) {}

bool Event_03::Decorate(int k) {
    if (k != 0) return false;
    for (int f = 0; f < kFlakes; ++f) {
        DriftSprite d;
        d.x = std::rand() % 160 - 80;
        d.y = std::rand() % 112 - 88;
        d.stepX = d.stepY = 1;
        // NextPeriodX is not overridden, so this horizontal period also holds after every wrap.
        d.periodX = 16;
        d.countX = std::rand() % 16;
        d.periodY = std::rand() % 2 + (f < Event_03Local::kSlowFlakes ? 8 : 3);
        d.countY = std::rand() % d.periodY;
        d.alive = 1;
        if (f < Event_03Local::kSlowFlakes)
            MakeSprite(kFirstDrift + f, 0, d.x, d.y, 28);
        else
            MakeSprite(kFirstDrift + f, 1, d.x, d.y, 27);
        drifts.push_back(d);
    }
    flight = Flight{};
    MakeSprite(kFlyer, 2, flight.fromX, flight.fromY, 27);
    // Everything is made in one frame.
    return false;
}

int Event_03::NextPeriodY(int k, int) {
    // Repeats the ranges of Decorate: 8 or 9 frames for a slow flake, 3 or 4 for a fast one.
    return std::rand() % 2 + 3 + (k < Event_03Local::kSlowFlakes ? 5 : 0);
}

void Event_03::SeasonHook() {
    // Duration 0 marks the ended flight and also keeps the divisions below from dividing by zero.
    if (flight.duration == 0) return;
    ++flight.frame;
    auto flyer = GetObject(kFlyer);
    if (flight.frame > flight.duration) {
        flight.duration = 0;
        if (flyer) flyer->SetVisible(0);
        return;
    }
    if (auto sprite = std::dynamic_pointer_cast<QXFramework::S2DObject>(flyer)) {
        // Halfway, at frame 120 of 240, x is 160 - 120 * 224 / 240 = 48 and y is -48 - 40 * 120 /
        // 240 = -68.
        sprite->SetX(flight.fromX - flight.frame * (flight.fromX - flight.toX) / flight.duration);
        sprite->SetY(flight.fromY - (flight.fromY - flight.toY) * flight.frame / flight.duration);
    }
}

} // namespace Event
