#include "event/world/Event_66.h"

#include "event/base/WeekEventState.h"
#include "foundation/records/WorldRecord.h"

namespace Event {

namespace Event_66Local {

// The till rings every 146 passes, from the first pass on.
constexpr WorldEvent::TimedSound kTill{145, 76, 0};
constexpr std::int16_t kTillStart = 145;
constexpr int kSpriteY = 40;
constexpr std::uint32_t kSignFlags = 28, kCrowdFlags = 27;
constexpr int kVoice1 = 0, kVoice2 = 103;
constexpr TextID kCheer = 2265, kHalfPrice = 2266;
constexpr int kCheerStyle = 34, kHalfPriceStyle = 2;

enum Step : int { kStepCheer, kStepAnnounce, kStepSale };

} // namespace Event_66Local

std::shared_ptr<EventBehaviour> Event_66::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_66>(eventNo);
}

Event_66::Event_66(int eventNo) : WorldEvent(eventNo, Event_66Local::kTill, Event_66Local::kTillStart) {}

void Event_66::CreateSprites() {
    CreateSpriteObjectAt(kFirstSprite, 0, 0, 0, Event_66Local::kSpriteY, Event_66Local::kSignFlags);
    CreateSpriteObjectAt(kFirstSprite + 1, 0, 1, 0, Event_66Local::kSpriteY, Event_66Local::kCrowdFlags);
}

bool Event_66::Steps(const QXFramework::Behaviour::Ptr&) {
    switch (step) {
    case Event_66Local::kStepCheer:
        SetFaceVoice(Event_66Local::kVoice1, Event_66Local::kVoice2);
        step = Event_66Local::kStepAnnounce;
        if (Exclaim(Event_66Local::kCheer, Event_66Local::kCheerStyle)) return true;
        [[fallthrough]];
    case Event_66Local::kStepAnnounce:
        step = Event_66Local::kStepSale;
        if (Announce(Event_66Local::kHalfPrice, Event_66Local::kHalfPriceStyle)) return true;
        [[fallthrough]];
    default:
        GameWork::World().turn.w_event = kWeekSale;
        return false;
    }
}

} // namespace Event
