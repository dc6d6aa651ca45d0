/*
 * Shows three messages in a row and then sets the weekly state for the strike. Each step names its
 * successor before opening its message, so a call made after the message closes goes on with the
 * next one. A message that does not open falls through at once, and the state is set whatever was
 * shown.
 */
#include "event/world/Event_56.h"

#include "event/base/WeekEventState.h"
#include "foundation/records/WorldRecord.h"

namespace Event {

namespace Event_56Local {

enum Step : int {
    kPuzzled = 0,
    kStrikeNews,
    kNoEntry,
    kDone,
};

constexpr WorldEvent::TimedSound kSound{120, 71, 0};
constexpr std::int16_t kSoundStart = 120;
constexpr int kSpriteX = 0, kSpriteY = 40;
constexpr TextID kPuzzledText = 2241, kStrikeText = 2242, kNoEntryText = 2243;
constexpr int kPuzzledStyle = 32, kStrikeStyle = 0;
constexpr int kVoice1 = 418, kVoice2 = 99;
constexpr unsigned kMessageFlags = 0;

} // namespace Event_56Local

std::shared_ptr<EventBehaviour> Event_56::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_56>(eventNo);
}

Event_56::Event_56(int eventNo) : WorldEvent(eventNo, Event_56Local::kSound, Event_56Local::kSoundStart) {}

void Event_56::CreateSprites() {
    CreateSpriteObjectAt(kFirstSprite, 0, 0, Event_56Local::kSpriteX, Event_56Local::kSpriteY, 27);
}

bool Event_56::Steps(const QXFramework::Behaviour::Ptr&) {
    switch (step) {
    case Event_56Local::kPuzzled:
        SetFaceVoice(Event_56Local::kVoice1, Event_56Local::kVoice2);
        step = Event_56Local::kStrikeNews;
        if (Exclaim(Event_56Local::kPuzzledText, Event_56Local::kPuzzledStyle)) return true;
        [[fallthrough]];
    case Event_56Local::kStrikeNews:
        step = Event_56Local::kNoEntry;
        if (Announce(Event_56Local::kStrikeText, Event_56Local::kStrikeStyle)) return true;
        [[fallthrough]];
    case Event_56Local::kNoEntry:
        step = Event_56Local::kDone;
        // The third message goes through MessageWait with its own flags, not through Announce, and
        // takes no style number.
        if (MessageWait(Event_56Local::kNoEntryText, Event_56Local::kMessageFlags)) return true;
        [[fallthrough]];
    default:
        // Written last, so the weekly state does not change while the messages are still being
        // shown.
        GameWork::World().turn.w_event = kWeekStrike;
        return false;
    }
}

} // namespace Event
