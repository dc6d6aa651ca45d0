/*
 * Plays a three-part sprite animation, shows two messages and then moves townsfolk between pairs
 * of villages, one pair per call. Steps drives it all through step: the sprite waits poll once a
 * pass, the messages fall through when they do not wait, and movesLeft counts down the moves.
 * CreateSprites must have made both sprites for the animation to be seen, but a missing one does
 * not block the script.
 */
#include "event/world/Event_50.h"

#include "event/base/EventWork.h"
#include "event/world/WorldEventRules.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/script/SoundPlayer.h"
#include "random/CRandom.h"

#include <string>

namespace Event {

namespace Event_50Local {

enum Step : int {
    kSound = 0,
    kWaitFirst,
    kWaitSecond,
    kExclaim,
    kAnnounce,
    kCount,
    kMoves,
};

constexpr int kCitizens = WorldEvent::kFirstSprite;     // 40: the townsfolk leaving
constexpr int kHomecoming = WorldEvent::kFirstSprite + 1; // 41: the arrival, then its loop
constexpr int kSpriteX = 0, kSpriteY = 40;
constexpr std::uint32_t kCitizensFlags = 1292, kArrivalFlags = 27, kSettleFlags = 5131, kLoopFlags = 4123;
constexpr int kStartSE = 76;
constexpr int kEndedState = 3;
constexpr TextID kJoy = 2223, kBoom = 2224, kMoved = 2225;
constexpr int kJoyStyle = 34, kBoomStyle = 2;
constexpr int kVoice1 = 0, kVoice2 = 103;
constexpr TextID kVillageNames = 4547;
constexpr unsigned kMessageFlags = 0;

} // namespace Event_50Local

std::shared_ptr<EventBehaviour> Event_50::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_50>(eventNo);
}

Event_50::Event_50(int eventNo) : WorldEvent(eventNo) {}

void Event_50::CreateSprites() {
    CreateSpriteObjectAt(Event_50Local::kCitizens, 0, 0, Event_50Local::kSpriteX, Event_50Local::kSpriteY,
                         Event_50Local::kCitizensFlags);
    CreateSpriteObjectAt(Event_50Local::kHomecoming, 0, 1, Event_50Local::kSpriteX, Event_50Local::kSpriteY,
                         Event_50Local::kArrivalFlags);
}

// Returns false while the sprite is still playing. Once it has ended, or if it does not exist, it
// is hidden and the next sequence starts, always under the kHomecoming id. The first wait
// therefore replaces the arrival sprite made in CreateSprites, and the second replaces its own
// predecessor.
bool Event_50::WaitSprite(int id, int sequence, std::uint32_t flags) {
    const std::shared_ptr<QXFramework::Object> object = GetObject(id);
    if (object && object->GetVisible() != Event_50Local::kEndedState) return false;
    if (object) object->SetVisible(0);
    CreateSpriteObjectAt(Event_50Local::kHomecoming, 0, sequence, Event_50Local::kSpriteX, Event_50Local::kSpriteY, flags);
    return true;
}

bool Event_50::Move() {
    GameWork::WorldRecord& world = GameWork::World();
    // The pair is chosen afresh for each move, because the move before has already changed the
    // villages. CRandom is passed in as the source of the draws.
    const UTurnPair pair = PickUTurnPair(world.villages, StruckContinent(Work.continentSel), GameWork::GetPlayerCount(),
                                         [] { return CRandom::Rand(); });
    city = pair.city;
    village = pair.village;
    // A negative index means no pair was found; it must be caught before both are used to index
    // the villages.
    if (city < 0 || village < 0) return false;
    MoveTownsfolk(world.villages[city], city, world.villages[village]);
    texts[0] = QXFramework::String_Arg(Event_50Local::kVillageNames + city, std::string()).value.c_str();
    texts[1] = QXFramework::String_Arg(Event_50Local::kVillageNames + village, std::string()).value.c_str();
    const TextArgs args{QXFramework::String_Arg(std::string(texts[0].c_str())),
                        QXFramework::String_Arg(std::string(texts[1].c_str()))};
    MessageWait(Event_50Local::kMoved, Event_50Local::kMessageFlags, args);
    return true;
}

bool Event_50::Steps(const QXFramework::Behaviour::Ptr&) {
    switch (step) {
    case Event_50Local::kSound:
        QXFramework::PlaySE(Event_50Local::kStartSE);
        step = Event_50Local::kWaitFirst;
        [[fallthrough]];
    case Event_50Local::kWaitFirst:
        // Once a pass: the townsfolk leave, then they arrive, then they settle.
        if (!WaitSprite(Event_50Local::kCitizens, 2, Event_50Local::kSettleFlags)) return true;
        step = Event_50Local::kWaitSecond;
        // Yields after the swap, so the new sprite is not tested in the same pass that created it.
        return true;
    case Event_50Local::kWaitSecond:
        if (!WaitSprite(Event_50Local::kHomecoming, 3, Event_50Local::kLoopFlags)) return true;
        step = Event_50Local::kExclaim;
        return true;
    case Event_50Local::kExclaim:
        SetFaceVoice(Event_50Local::kVoice1, Event_50Local::kVoice2);
        step = Event_50Local::kAnnounce;
        if (Exclaim(Event_50Local::kJoy, Event_50Local::kJoyStyle)) return true;
        [[fallthrough]];
    case Event_50Local::kAnnounce:
        step = Event_50Local::kCount;
        if (Announce(Event_50Local::kBoom, Event_50Local::kBoomStyle)) return true;
        [[fallthrough]];
    case Event_50Local::kCount:
        // Counted once, after the announcement; storing kMoves keeps later calls from counting
        // again.
        movesLeft = UTurnMoves(Work.ownedVillages);
        step = Event_50Local::kMoves;
        [[fallthrough]];
    default:
        // With two moves, the call that counts them makes the first, the next call makes the
        // second, and the one after that finds 0 and ends the event.
        if (movesLeft <= 0) return false;
        if (!Move()) {
            // The villages no longer hold the pairs the chooser counted.
            movesLeft = 0;
            return false;
        }
        --movesLeft;
        return true;
    }
}

} // namespace Event
