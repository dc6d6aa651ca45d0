/*
 * Strikes either every village or only the one on the current square, then has the owners donate.
 * Work.notRequest39 chooses between the two, and each way has its own announcement. Both fill
 * amounts before the announcement opens, so the villages have already changed when the player
 * reads of it. The payments then run through PayNext, one call after another, until it returns
 * false.
 */
#include "event/world/Event_55.h"

#include "event/base/EventWork.h"
#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"

#include <cstdio>
#include <string>

namespace Event {

namespace Event_55Local {

enum Step : int {
    kShriek = 0,
    kStrike,
    kPayments,
};

constexpr WorldEvent::TimedSound kSound{120, 33, 0};
constexpr std::int16_t kSoundStart = 120;
constexpr int kSpriteX = 0, kSpriteY = 40;
constexpr TextID kShriekText = 2238, kVillagePlague = 2239, kWorldPlague = 2240, kDonated = 2237;
constexpr int kShriekStyle = 35, kPlagueStyle = 3;
constexpr int kVoice1 = 203, kVoice2 = 115;
// Level words are texts 4544 to 4546 and village names start at 4547, so the two ranges touch.
constexpr TextID kVillageNames = 4547, kLevelWords = 4544;
constexpr unsigned kLevels = 3;

} // namespace Event_55Local

std::shared_ptr<EventBehaviour> Event_55::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_55>(eventNo);
}

Event_55::Event_55(int eventNo) : DonationEvent(eventNo, Event_55Local::kSound, Event_55Local::kSoundStart) {}

void Event_55::CreateSprites() {
    CreateSpriteObjectAt(kFirstSprite, 0, 0, Event_55Local::kSpriteX, Event_55Local::kSpriteY, 27);
    CreateSpriteObjectAt(kFirstSprite + 1, 0, 1, Event_55Local::kSpriteX, Event_55Local::kSpriteY, 284);
}

// Changes the village, fills amounts and prepares the three texts for the announcement: village
// name, level word and owner's name. When it returns false it has changed none of these.
bool Event_55::StrikeVillageUnderfoot() {
    const std::optional<int> found = VillageOfSquare(Game::CurrentSquareKind);
    if (!found) {
        std::fprintf(stderr, "Event_55: square kind %d is no village square; the plague strikes nothing\n",
                     static_cast<int>(Game::CurrentSquareKind));
        return false;
    }
    const int v = *found;
    GameWork::VILLAGE& village = GameWork::World().villages[v];
    const int players = GameWork::GetPlayerCount();
    amounts = StrikeOneVillage(village, players, GameWork::World().turn.week);
    texts[0] = QXFramework::String_Arg(Event_55Local::kVillageNames + v, std::string()).value.c_str();
    // The limit keeps the text number inside the level words: level 2 gives 4546, but level 3
    // would give 4547, the first village's name. Such a level leaves the word blank.
    texts[1] = village.lv < Event_55Local::kLevels
                   ? QXFramework::String_Arg(Event_55Local::kLevelWords + static_cast<TextID>(village.lv), std::string()).value.c_str()
                   : "";
    // A village that no player owns names nobody.
    texts[2] = OwnedByPlayer(village, players) ? GameWork::GetPlayerParam(static_cast<int>(village.owner)).p.name.c_str() : "";
    return true;
}

bool Event_55::Steps(const QXFramework::Behaviour::Ptr&) {
    switch (step) {
    case Event_55Local::kShriek:
        SetFaceVoice(Event_55Local::kVoice1, Event_55Local::kVoice2);
        step = Event_55Local::kStrike;
        if (Exclaim(Event_55Local::kShriekText, Event_55Local::kShriekStyle)) return true;
        [[fallthrough]];
    case Event_55Local::kStrike:
        // Cleared before either way is taken, so no donation from earlier is left standing if the
        // strike finds no village.
        amounts = {};
        payIndex = 0;
        step = Event_55Local::kPayments;
        // Nonzero is the week's own world event and strikes everywhere; zero is the request made
        // after a visit.
        if (Work.notRequest39 != 0) {
            amounts = SpreadEpidemic(GameWork::World().villages, GameWork::GetPlayerCount(), GameWork::World().turn.week);
            if (Announce(Event_55Local::kWorldPlague, Event_55Local::kPlagueStyle)) return true;
        } else {
            // No village means no announcement and no payments: the event ends on this call.
            if (!StrikeVillageUnderfoot()) return false;
            const TextArgs args{QXFramework::String_Arg(std::string(texts[0].c_str())),
                                QXFramework::String_Arg(std::string(texts[1].c_str())),
                                QXFramework::String_Arg(std::string(texts[2].c_str()))};
            if (Announce(Event_55Local::kVillagePlague, Event_55Local::kPlagueStyle, args)) return true;
        }
        [[fallthrough]];
    default:
        return PayNext(Event_55Local::kDonated);
    }
}

} // namespace Event
