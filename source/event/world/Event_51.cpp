/*
 * Gives a shared continent event its sound, message lines and pictures, and the blow it deals. The
 * continent arrives as Strike's argument, and Strike changes the world's village records directly.
 */
#include "event/world/Event_51.h"

#include "event/world/WorldEventRules.h"
#include "foundation/records/WorldRecord.h"

namespace Event {

namespace Event_51Local {

constexpr WorldEvent::TimedSound kSound{180, 80, 64};
// Equal to the first number of kSound, so the sound plays on the first pass and then every 181
// passes, counted the same way as the drought's sizzle.
constexpr std::int16_t kSoundStart = 180;
constexpr ContinentLevelEvent::Lines kLines{203, 115, 2226, 35, 2227, 3, 2228};
constexpr int kSpriteX = 0, kSpriteY = 40;

} // namespace Event_51Local

std::shared_ptr<EventBehaviour> Event_51::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_51>(eventNo);
}

Event_51::Event_51(int eventNo)
    : ContinentLevelEvent(eventNo, Event_51Local::kSound, Event_51Local::kSoundStart, Event_51Local::kLines) {}

void Event_51::CreateSprites() {
    CreateSpriteObjectAt(kFirstSprite, 0, 0, Event_51Local::kSpriteX, Event_51Local::kSpriteY, 27);
    CreateSpriteObjectAt(kFirstSprite + 1, 0, 1, Event_51Local::kSpriteX, Event_51Local::kSpriteY, 27);
    CreateSpriteObjectAt(kFirstSprite + 2, 0, 2, Event_51Local::kSpriteX, Event_51Local::kSpriteY, 283);
}

void Event_51::Strike(int continent) {
    DepopulateContinent(GameWork::World().villages, continent);
}

} // namespace Event
