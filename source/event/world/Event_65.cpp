/*
 * Keeps up to 160 snowflakes crossing the picture and, after the announcement, sets the week's
 * cold snap state and fades the wind out. snowflakes[i] holds the path of sprite object
 * kFirstSprite + i, so both are reached by the same index. Drift gives a slot a new path and
 * sprite; HookEffects moves the visible flakes and hands idle slots back to Drift at random.
 */
#include "event/world/Event_65.h"

#include "event/base/WeekEventState.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Object.h"
#include "framework/script/SoundPlayer.h"

#include <cstdlib>

namespace Event {

namespace Event_65Local {

constexpr int kBlizzardSE = 128, kBlizzardFade = 30;
constexpr std::uint32_t kFlakeFlags = 283;
// A flake leaves the picture past these.
constexpr int kRightEdge = 79, kBottomEdge = 23;
constexpr int kStartX = -80, kEndX = 80;
constexpr int kStartChance = 8;
// Large flakes for the first 100, middle ones to 140, small ones after.
constexpr int kLargeFlakes = 100, kMiddleFlakes = 140;
// A scream, then: heavy snow; no movement items until it melts.
constexpr AnnouncedWorldEvent::Words kWords{203, 115, 2263, 35, 2264, 3};

} // namespace Event_65Local

std::shared_ptr<EventBehaviour> Event_65::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_65>(eventNo);
}

Event_65::Event_65(int eventNo) : AnnouncedWorldEvent(eventNo, Event_65Local::kWords) {}

void Event_65::CreateSprites() {
    snowflakes.fill({});
    // The blizzard howls from the fade-in to the end of the scene.
    QXFramework::PlaySE(Event_65Local::kBlizzardSE);
}

bool Event_65::AfterWords(const QXFramework::Behaviour::Ptr&) {
    GameWork::World().turn.w_event = kWeekColdSnap;
    QXFramework::StopSE(Event_65Local::kBlizzardSE, Event_65Local::kBlizzardFade);
    return false;
}

void Event_65::Drift(int i) {
    Snowflake& f = snowflakes[static_cast<std::size_t>(i)];
    f.frame = 0;
    f.startX = Event_65Local::kStartX;
    f.endX = Event_65Local::kEndX;
    // The start height runs from -116 to 15, and the end lies 24 to 55 further down.
    f.startY = static_cast<std::int16_t>(std::rand() % 132 - 116);
    f.endY = static_cast<std::int16_t>(f.startY + 24 + std::rand() % 32);
    int sequence = 0;
    if (i < Event_65Local::kLargeFlakes) {
        // Larger flakes take longer: 25 to 49 passes here, 20 to 39 for the middle ones and 15 to
        // 29 for the small.
        f.duration = static_cast<std::int16_t>(std::rand() % 25 + 25);
        sequence = 2;
    } else if (i < Event_65Local::kMiddleFlakes) {
        f.duration = static_cast<std::int16_t>(std::rand() % 20 + 20);
        sequence = 1;
    } else {
        f.duration = static_cast<std::int16_t>(std::rand() % 15 + 15);
    }
    CreateSpriteObjectAt(kFirstSprite + i, 0, sequence, f.startX, f.startY, Event_65Local::kFlakeFlags);
}

void Event_65::HookEffects() {
    for (int i = 0; i < kSnowflakes; ++i) {
        Snowflake& f = snowflakes[static_cast<std::size_t>(i)];
        auto flake = std::dynamic_pointer_cast<QXFramework::S2DObject>(GetObject(kFirstSprite + i));
        if (flake && flake->GetVisible() != 0) {
            const int t = f.frame;
            if (flake->GetX() > Event_65Local::kRightEdge || flake->GetY() > Event_65Local::kBottomEdge) {
                flake->SetVisible(0);
            } else if (t < f.duration) {
                f.frame = static_cast<std::int16_t>(t + 1);
                // Whole-number interpolation from start to end. With duration 40 the first move
                // goes from -80 to -80 - 1 * (-160) / 40 = -76, and the last one, t + 1 = 40,
                // lands exactly on 80. The t < duration test also keeps a duration of 0 out of the
                // division.
                flake->SetPosition(f.startX - (t + 1) * (f.startX - f.endX) / f.duration,
                                   f.startY - (t + 1) * (f.startY - f.endY) / f.duration);
            } else {
                flake->SetVisible(0);
            }
        }
        // A flake hidden above can be relaunched in the same pass; the 1 in 8 chance staggers the
        // starts so that the flakes do not enter together.
        if ((!flake || flake->GetVisible() == 0) && std::rand() % Event_65Local::kStartChance == 0) Drift(i);
    }
}

} // namespace Event
