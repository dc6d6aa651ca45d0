#include "event/world/Event_60.h"

#include "event/world/WorldEventRules.h"
#include "event/world/WorldSprite.h"
#include "foundation/records/WorldRecord.h"

namespace Event {

namespace Event_60Local {

// The sizzle every 226 passes, from the first pass on.
constexpr WorldEvent::TimedSound kSizzle{225, 66, 0};
constexpr std::int16_t kSizzleStart = 225;
constexpr int kSun = WorldEvent::kFirstSprite, kShimmer = WorldEvent::kFirstSprite + 1;
constexpr std::uint32_t kSunFlags = 283, kShimmerFlags = 1292;
constexpr int kSpriteY = 40;
constexpr int kShimmerChance = 1024;
// A scream, then: the drought has dried up the tribute of the whole world.
constexpr AnnouncedWorldEvent::Words kWords{203, 115, 2247, 35, 2248, 3};

} // namespace Event_60Local

std::shared_ptr<EventBehaviour> Event_60::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_60>(eventNo);
}

Event_60::Event_60(int eventNo)
    : AnnouncedWorldEvent(eventNo, Event_60Local::kWords, Event_60Local::kSizzle,
                          Event_60Local::kSizzleStart) {}

void Event_60::CreateSprites() {
    CreateSpriteObjectAt(Event_60Local::kSun, 0, 0, 0, Event_60Local::kSpriteY, Event_60Local::kSunFlags);
}

void Event_60::BeforeWords() {
    // The wipe comes before any word of it.
    DroughtWipe(GameWork::World().villages, GameWork::GetPlayerCount());
}

void Event_60::HookEffects() {
    // The shimmer is there from the start and rises again, seldom, once it has played.
    if (SpriteDueAgain(*this, Event_60Local::kShimmer, Event_60Local::kShimmerChance))
        CreateSpriteObjectAt(Event_60Local::kShimmer, 0, 1, 0, Event_60Local::kSpriteY,
                             Event_60Local::kShimmerFlags);
}

} // namespace Event
