/*
 * Announces a fire, burns the villages of one continent and then collects the owners' donations
 * one after another. Steps passes through the stages in order, and the last one is entered again
 * for each further payment until PayNext returns false. The amounts are filled once, between the
 * announcement and the first payment. HookEffects keeps ten flame sprites flickering on its own,
 * with no link to the step.
 */
#include "event/world/Event_54.h"

#include "event/base/EventWork.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"

#include <cstdlib>
#include <string>

namespace Event {

namespace Event_54Local {

enum Step : int {
    kAlarm = 0,
    kFire,
    kBurn,
    kPayments,
};

constexpr WorldEvent::TimedSound kSound{60, 73, 0};
constexpr std::int16_t kSoundStart = 60;
constexpr int kSpriteX = 0, kSpriteY = 40;
constexpr std::uint32_t kSceneFlags = 28;
constexpr TextID kAlarmText = 2234, kFireText = 2235, kDonated = 2236;
constexpr int kAlarmStyle = 35, kFireStyle = 3;
constexpr int kVoice1 = 617, kVoice2 = 53;
constexpr TextID kContinentNames = 817;
// Flames: objects 350-359, each lit again by chance once it has burnt out, anywhere over the picture.
constexpr int kFirstFlame = 350, kFlames = 10;
constexpr int kFlameChance = 64;
constexpr int kFlameSequence = 1;
constexpr std::uint32_t kFlameFlags = 267;
// Flames land at x from -88 to 87 and y from -56 to 31, measured as the scene sprite's position
// is.
constexpr int kFlameWidth = 176, kFlameLeft = -88, kFlameHeight = 88, kFlameTop = -56;

} // namespace Event_54Local

std::shared_ptr<EventBehaviour> Event_54::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_54>(eventNo);
}

Event_54::Event_54(int eventNo) : DonationEvent(eventNo, Event_54Local::kSound, Event_54Local::kSoundStart) {}

void Event_54::CreateSprites() {
    CreateSpriteObjectAt(kFirstSprite, 0, 0, Event_54Local::kSpriteX, Event_54Local::kSpriteY, Event_54Local::kSceneFlags);
}

void Event_54::HookEffects() {
    for (int id = Event_54Local::kFirstFlame; id < Event_54Local::kFirstFlame + Event_54Local::kFlames; ++id) {
        const std::shared_ptr<QXFramework::Object> flame = GetObject(id);
        // A flame still showing is left alone, and a hidden one has one chance in 64 on each pass.
        // An absent one skips the draw, so all ten are lit on the first pass.
        if (flame && (flame->GetVisible() != 0 || std::rand() % Event_54Local::kFlameChance != 0)) continue;
        const int x = std::rand() % Event_54Local::kFlameWidth + Event_54Local::kFlameLeft;
        const int y = std::rand() % Event_54Local::kFlameHeight + Event_54Local::kFlameTop;
        CreateSpriteObjectAt(id, 0, Event_54Local::kFlameSequence, x, y, Event_54Local::kFlameFlags);
    }
}

bool Event_54::Steps(const QXFramework::Behaviour::Ptr&) {
    // Worked out again on every call, so the continent named and the continent burnt agree only
    // while Work.continentSel stays the same between the messages.
    const int continent = StruckContinent(Work.continentSel);
    switch (step) {
    case Event_54Local::kAlarm:
        SetFaceVoice(Event_54Local::kVoice1, Event_54Local::kVoice2);
        step = Event_54Local::kFire;
        if (Exclaim(Event_54Local::kAlarmText, Event_54Local::kAlarmStyle)) return true;
        [[fallthrough]];
    case Event_54Local::kFire:
        step = Event_54Local::kBurn;
        // Continent names follow one another from text 817, so continent 2 takes text 819.
        texts[0] = QXFramework::String_Arg(Event_54Local::kContinentNames + continent, std::string()).value.c_str();
        if (Announce(Event_54Local::kFireText, Event_54Local::kFireStyle,
                     {QXFramework::String_Arg(std::string(texts[0].c_str()))}))
            return true;
        [[fallthrough]];
    case Event_54Local::kBurn:
        // The burning must happen exactly once, because it both changes the villages and sets what
        // is owed. Moving step to kPayments below keeps later calls out of this case.
        amounts = BurnContinent(GameWork::World().villages, continent, GameWork::GetPlayerCount(),
                                GameWork::World().turn.week);
        // PayNext works through the amounts from this index, so it has to be back at the start
        // before the first payment.
        payIndex = 0;
        step = Event_54Local::kPayments;
        [[fallthrough]];
    default:
        return PayNext(Event_54Local::kDonated);
    }
}

} // namespace Event
