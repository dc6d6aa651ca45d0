/*
 * Puts the world's monsters to sleep once the announcement is over and marks the week as
 * hibernation, without a message of its own. The snore timing goes to the base constructor and is
 * played from the frame hook, while HookEffects brings the breath sprite back at random.
 */
#include "event/world/Event_64.h"

#include "event/base/WeekEventState.h"
#include "event/world/WorldSprite.h"
#include "foundation/records/WorldRecord.h"

#include <cstdlib>

namespace Event {

namespace Event_64Local {

// The snore every 161 passes, from the first pass on.
constexpr WorldEvent::TimedSound kSnore{160, 68, 0};
// The frame hook adds one before comparing, so 160 becomes 161, exceeds the period of 160 and
// sounds at once; afterwards the timer restarts from 0.
constexpr std::int16_t kSnoreStart = 160;
constexpr int kSpriteY = 40;
constexpr int kBear = WorldEvent::kFirstSprite, kBreath = WorldEvent::kFirstSprite + 1;
constexpr std::uint32_t kBearFlags = 27, kBreathFlags = 1035, kCaveFlags = 283, kSnowFlags = 27;
constexpr int kBreathChance = 64;
// A surprised call, then: the cold has sent the monsters into hibernation.
constexpr AnnouncedWorldEvent::Words kWords{982, 46, 2261, 32, 2262, 0};

} // namespace Event_64Local

std::shared_ptr<EventBehaviour> Event_64::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_64>(eventNo);
}

Event_64::Event_64(int eventNo)
    : AnnouncedWorldEvent(eventNo, Event_64Local::kWords, Event_64Local::kSnore, Event_64Local::kSnoreStart) {
}

void Event_64::CreateSprites() {
    CreateSpriteObjectAt(Event_64Local::kBear, 0, 0, 0, Event_64Local::kSpriteY, Event_64Local::kBearFlags);
    // Object offsets and sprite entries keep in step; number 1 is left out here because
    // HookEffects creates the breath there.
    CreateSpriteObjectAt(Event_64Local::kBear + 2, 0, 2, 0, Event_64Local::kSpriteY,
                         Event_64Local::kCaveFlags);
    CreateSpriteObjectAt(Event_64Local::kBear + 3, 0, 3, 0, Event_64Local::kSpriteY,
                         Event_64Local::kSnowFlags);
}

bool Event_64::AfterWords(const QXFramework::Behaviour::Ptr&) {
    for (int n = 0; n < GameWork::WorldRecord::kEnemyCount; ++n)
        GameWork::GetEnemy(n).p.status[kAsleepSlot] = kAsleep;
    GameWork::World().turn.w_event = kWeekHibernation;
    return false;
}

void Event_64::HookEffects() {
    // A new breath waits until the old one is gone or played out, then has a 1 in 64 chance per
    // pass.
    if (SpriteGoneOrPlayedOut(*this, Event_64Local::kBreath) &&
        std::rand() % Event_64Local::kBreathChance == 0)
        CreateSpriteObjectAt(Event_64Local::kBreath, 0, 1, 0, Event_64Local::kSpriteY,
                             Event_64Local::kBreathFlags);
}

} // namespace Event
