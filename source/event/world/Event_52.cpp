/*
 * Plays two messages over a scene of three independently replayed sprites, then writes the weekly
 * state that closes the shops. Steps runs the messages and returns true while one is up;
 * HookEffects keeps the sprites going and shares no state with it. The world record is touched
 * only in the last step, after both messages.
 */
#include "event/world/Event_52.h"

#include "event/base/WeekEventState.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/script/SoundPlayer.h"

#include <array>
#include <cstdlib>

namespace Event {

namespace Event_52Local {

enum Step : int {
    kExclaim = 0,
    kAnnounce,
    kDone,
};

constexpr TextID kStartled = 2229, kClosed = 2230;
constexpr int kStartledStyle = 32, kClosedStyle = 0;
constexpr int kVoice1 = 418, kVoice2 = 99;
constexpr int kSpriteX = 0, kSpriteY = 40;
constexpr std::uint32_t kSpriteFlags = 1035;
constexpr int kEndedState = 3;

// The three pieces of the poster scene: made when absent, made again now and then once they have
// played through; the second one with its sound.
struct Piece {
    // The odds against a replay on each pass once the piece has ended: 128 means one pass in 128
    // on average.
    int chance;
    // Sound effect played each time the piece is made; -1 keeps it silent.
    int se;
};
constexpr std::array<Piece, 3> kPieces{{{512, -1}, {1500, 81}, {128, -1}}};

} // namespace Event_52Local

std::shared_ptr<EventBehaviour> Event_52::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_52>(eventNo);
}

Event_52::Event_52(int eventNo) : WorldEvent(eventNo) {}

void Event_52::HookEffects() {
    for (std::size_t k = 0; k < Event_52Local::kPieces.size(); ++k) {
        const int id = kFirstSprite + static_cast<int>(k);
        const std::shared_ptr<QXFramework::Object> piece = GetObject(id);
        // The draw comes last, so chance counts only for a piece that exists and has ended. An
        // absent piece skips the draw and is made at once, which is how the scene first appears.
        const bool again = piece && piece->GetVisible() == Event_52Local::kEndedState &&
                           std::rand() % Event_52Local::kPieces[k].chance == 0;
        if (piece && !again) continue;
        const bool made = CreateSpriteObjectAt(id, 0, static_cast<int>(k), Event_52Local::kSpriteX,
                                               Event_52Local::kSpriteY, Event_52Local::kSpriteFlags) != nullptr;
        // Without its sheet the piece is never made: no sound every pass either.
        if (made && Event_52Local::kPieces[k].se >= 0) QXFramework::PlaySE(Event_52Local::kPieces[k].se);
    }
}

bool Event_52::Steps(const QXFramework::Behaviour::Ptr&) {
    switch (step) {
    case Event_52Local::kExclaim:
        SetFaceVoice(Event_52Local::kVoice1, Event_52Local::kVoice2);
        // The step moves on before the message opens, so the next call carries on with the
        // announcement. If no message opens, the fallthrough does the same within this call.
        step = Event_52Local::kAnnounce;
        if (Exclaim(Event_52Local::kStartled, Event_52Local::kStartledStyle)) return true;
        [[fallthrough]];
    case Event_52Local::kAnnounce:
        step = Event_52Local::kDone;
        if (Announce(Event_52Local::kClosed, Event_52Local::kClosedStyle)) return true;
        [[fallthrough]];
    default:
        // Reached on both paths, with or without messages shown, so the closure never depends on
        // the text.
        GameWork::World().turn.w_event = kWeekShopHoliday;
        return false;
    }
}

} // namespace Event
