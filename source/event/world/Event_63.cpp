/*
 * Runs a four-step announcement that draws one of two races, stores it in the world's turn record
 * and moves the eligible players to its start. Steps leaves with true when a message must be
 * waited for and resumes from step. raceKind is drawn before ShowRules reads it, and ShowRules
 * sets startSquare before LineUp uses it, so the order of the steps matters. The race and its
 * goods are drawn with CRandom, while HookEffects uses std::rand for the flags in the picture.
 */
#include "event/world/Event_63.h"

#include "event/base/WeekEventState.h"
#include "event/world/WorldSprite.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/script/SoundPlayer.h"
#include "random/CRandom.h"

#include <cstdlib>
#include <string>

namespace Event {

namespace Event_63Local {

constexpr int kFlag = WorldEvent::kFirstSprite, kBanner = WorldEvent::kFirstSprite + 2;
constexpr std::uint32_t kFlagFlags = 1036, kBannerFlags = 27;
constexpr int kSpriteY = 40;
constexpr int kFlagSE = 75, kFlagChance = 128;
constexpr int kVoice1 = 770, kVoice2 = 112;
constexpr TextID kGather = 2257, kBegins = 2258, kShoppingRules = 2259, kFootraceRules = 2260;
constexpr int kGatherStyle = 34, kGuideStyle = 2;
constexpr int kBeginsFlags = 3, kRulesFlags = 4;
constexpr int kWorldMap = 0, kMovedSlot = 23;

enum Step : int { kStepGather, kStepBegins, kStepRules, kStepLineUp };

} // namespace Event_63Local

std::shared_ptr<EventBehaviour> Event_63::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_63>(eventNo);
}

Event_63::Event_63(int eventNo) : WorldEvent(eventNo) {}

void Event_63::CreateSprites() {
    CreateSpriteObjectAt(Event_63Local::kBanner, 0, 1, 0, Event_63Local::kSpriteY,
                         Event_63Local::kBannerFlags);
}

bool Event_63::Steps(const QXFramework::Behaviour::Ptr&) {
    switch (step) {
    case Event_63Local::kStepGather:
        SetFaceVoice(Event_63Local::kVoice1, Event_63Local::kVoice2);
        // step names the next stage before the message opens, so the call after the wait does not
        // show this one again. A message that needs no wait falls through to the next case in the
        // same pass.
        step = Event_63Local::kStepBegins;
        if (Exclaim(Event_63Local::kGather, Event_63Local::kGatherStyle)) return true;
        [[fallthrough]];
    case Event_63Local::kStepBegins:
        step = Event_63Local::kStepRules;
        // The draw is kept in the member because the rules step, in a later call, must describe
        // the same race that is named here.
        raceKind = SportsRaceKind(CRandom::Rand());
        texts[0] = GetText(SportsRaceName(raceKind));
        if (MessageFace(Event_63Local::kBegins, Event_63Local::kBeginsFlags, kGuideFace,
                        Event_63Local::kGuideStyle,
                        {QXFramework::String_Arg(SportsRaceName(raceKind), std::string())}))
            return true;
        [[fallthrough]];
    case Event_63Local::kStepRules:
        step = Event_63Local::kStepLineUp;
        if (ShowRules()) return true;
        [[fallthrough]];
    default:
        LineUp();
        return false;
    }
}

bool Event_63::ShowRules() {
    GameWork::TURN& turn = GameWork::World().turn;
    const QXFramework::String_Arg race(SportsRaceName(raceKind), std::string());
    if (raceKind == kFootrace) {
        startSquare = kFootraceStart;
        // The footrace needs no goods, so no further CRandom draw is made here and turn.goods and
        // turn.num are left as they were.
        turn.w_event = kWeekFootrace;
        return MessageFace(Event_63Local::kFootraceRules, Event_63Local::kRulesFlags, kGuideFace,
                           Event_63Local::kGuideStyle, {race});
    }
    // The draws in this order on every machine: items or magic, the row, the count.
    const std::uint32_t parity = CRandom::Rand();
    const std::uint32_t row = CRandom::Rand();
    // An odd parity picks from the item list, an even one from the magic list. With row 10 either
    // list is read at 10 % 8 = 2, and the count that follows is 2 to 4.
    turn.goods = SportsGoods(parity, row);
    turn.num = SportsGoodsCount(CRandom::Rand());
    texts[1] = GetText(SportsGoodsName(turn.goods));
    texts[2] = std::kstring(std::string_view(std::to_string(turn.num)));
    const std::array<QXFramework::String_Arg, 3> args{
        race, QXFramework::String_Arg(SportsGoodsName(turn.goods), std::string()),
        QXFramework::String_Arg(std::to_string(turn.num))};
    TextArgs ordered;
    // The sentence may name the count before the goods, so the arguments are pushed in the order
    // the current language expects.
    for (const int k : SportsRulesArgOrder(CurrentLanguage))
        ordered.push_back(args[static_cast<std::size_t>(k)]);
    startSquare = kShoppingRaceStart;
    turn.w_event = kWeekShoppingRace;
    return MessageFace(Event_63Local::kShoppingRules, Event_63Local::kRulesFlags, kGuideFace,
                       Event_63Local::kGuideStyle, ordered);
}

void Event_63::LineUp() const {
    // Those who sit out keep their square, their map and their count.
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
        if (!SportsDayEligible(player)) continue;
        player.ct = 0;
        player.p.map = Event_63Local::kWorldMap;
        player.p.cx = static_cast<unsigned>(startSquare.column);
        player.p.cy = static_cast<unsigned>(startSquare.row);
        player.p.status[Event_63Local::kMovedSlot] = 0;
    }
}

void Event_63::HookEffects() {
    for (int i = 0; i < 2; ++i) {
        // The offset runs from -16 to -1 and is drawn in both rounds, whether or not a flag is
        // then created.
        const int x = std::rand() % 16 - 16;
        if (SpriteGoneOrPlayedOut(*this, Event_63Local::kFlag) &&
            std::rand() % Event_63Local::kFlagChance == 0) {
            CreateSpriteObjectAt(Event_63Local::kFlag + i, 0, 0, x, Event_63Local::kSpriteY,
                                 Event_63Local::kFlagFlags);
            QXFramework::PlaySE(Event_63Local::kFlagSE);
        }
    }
}

} // namespace Event
