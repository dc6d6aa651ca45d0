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
// A cheer, then: the clearance sale; for one week all goods are half price.
constexpr AnnouncedWorldEvent::Words kWords{0, 103, 2265, 34, 2266, 2};

} // namespace Event_66Local

std::shared_ptr<EventBehaviour> Event_66::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_66>(eventNo);
}

Event_66::Event_66(int eventNo)
    : AnnouncedWorldEvent(eventNo, Event_66Local::kWords, Event_66Local::kTill, Event_66Local::kTillStart) {}

void Event_66::CreateSprites() {
    CreateSpriteObjectAt(kFirstSprite, 0, 0, 0, Event_66Local::kSpriteY, Event_66Local::kSignFlags);
    CreateSpriteObjectAt(kFirstSprite + 1, 0, 1, 0, Event_66Local::kSpriteY, Event_66Local::kCrowdFlags);
}

bool Event_66::AfterWords(const QXFramework::Behaviour::Ptr&) {
    GameWork::World().turn.w_event = kWeekSale;
    return false;
}

} // namespace Event
