/*
 * Plays the goddess's scene as a state machine that picks a kind, draws an owner and a thing,
 * asks, and then hands over, withdraws or tries the next kind. PickOffer fills owner, id, amount
 * and the event's goodsKind, and the question, the texts and the handover all read them, so it has
 * to run before each question. Goods and equipment change hands in two stages, the gain in
 * HandOver and the owner's loss in the step after it, because a scene may play in between. Every
 * step stores its successor in m_resume before it can yield.
 */
#include "event/reward/Event_12CoGoddess.h"

#include "event/rules/GoddessOfferRules.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "random/CRandom.h"

#include <cstdio>

namespace Event {

namespace Event_12GoddessLocal {

// The numbers only name resume points and don't give the running order: kLeft, for example, is
// reached from kFedUp near the end of the scene.
enum Step : int {
    kEnter = 0,
    kGreeted,
    kIntroduced,
    kFind,
    kLeft,
    kOffer,
    kExtravagant,
    kAsk,
    kAnswered,
    kHandedOver,
    kReceived,
    kWithdrawn,
    kWithdrawnEnd,
    kRefused,
    kGrumbled,
    kGrumbledEnd,
    kFedUp,
    kDone,
};

constexpr std::uint32_t kFullRange = 0x7fffffff;
constexpr int kVoiceGroup = 10;
// Owner draws before a kind is given up for records that contradict their counts (an item count
// without an item): the scene ends instead of drawing for ever.
constexpr int kOwnerDrawLimit = 10000;
constexpr int kMoneyDigits = 9;
constexpr int kDebtsAllowed = 1;
constexpr TextID kGreeting = 1792, kIntroduction = 1790, kNobodyHasAnything = 1764, kExtravagantText = 1793;
constexpr TextID kGiveMoney = 1788, kGiveGoods = 1787, kGiveVillage = 1789;
constexpr TextID kDoItYourself = 1794, kTillNextTime = 1751;
constexpr TextID kWaffling = 1795, kCapricious = 1723, kHadEnough = 1796, kSeekYourOwn = 1724;
constexpr TextID kVillageNames = 4547, kLevelWords = 4544;
constexpr int kEmptyKindsToLeave = 5;
constexpr int kAskFlags = 0x40, kKeyFlags = 0x21, kClearFlags = 1, kPlainFlags = 0, kMode = 3;

QXFramework::String_Arg Name(int player) {
    return QXFramework::String_Arg(GameWork::GetPlayerParam(player).p.name);
}

QXFramework::String_Arg Text(TextID text) {
    return QXFramework::String_Arg(text, std::string());
}

int Current() {
    return GameWork::World().currentPlayer;
}

} // namespace Event_12GoddessLocal

// A null behaviour has no stack to push on, so the result is false and the body goes on without a
// scene.
bool Event_12::goddess(const QXFramework::Behaviour::Ptr& self) {
    if (!self) return false;
    self->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoGoddess>(*this));
    return true;
}

// The first kind is drawn here, when the coroutine is created, so this draw comes before any that
// the scene makes itself.
Event_12::CoGoddess::CoGoddess(Event_12& event)
    : m_event(event), category(GoddessOfferRules::FirstKind(CRandom::Rand())) {}

// Draws players until one qualifies for kind k, and each continue below goes to the next draw.
// Owner is written only on success, but id is overwritten by failed picks too, so both are
// meaningful only after a true result.
bool Event_12::CoGoddess::PickOffer(int k) {
    const int players = GameWork::GetPlayerCount();
    const int current = Event_12GoddessLocal::Current();
    for (int draws = 0; draws < Event_12GoddessLocal::kOwnerDrawLimit; ++draws) {
        int o = 0;
        // Money and treasure draw through Next and the other kinds through Rand, the same division
        // as in the withdrawal draw after a yes. The remainder is a player index: a draw of 10
        // among 4 players gives player 2.
        if (k == GoddessOfferRules::kMoney || k == GoddessOfferRules::kTreasure)
            o = int(CRandom::GetInstance()->Next(Event_12GoddessLocal::kFullRange) % std::uint32_t(players));
        else
            o = int(CRandom::Rand() % std::uint32_t(players));
        GameWork::PlayerParam& pp = GameWork::GetPlayerParam(o);
        switch (k) {
        case GoddessOfferRules::kMoney:
            // A player with no money or with debts is passed over, so the offer is worked out from
            // a positive sum.
            if (!GoddessOfferRules::IsGiver(o, current) || pp.p.money <= 0) continue;
            owner = o;
            amount = GoddessOfferRules::MoneyOffer(pp.p.money);
            Game::CpuAnswerNo = GoddessOfferRules::MoneyAnswer(amount, int(GameWork::World().turn.week));
            return true;
        case GoddessOfferRules::kGoods:
            // The pick runs inside the condition, after skipPlayer has ruled out the current
            // player and the devil. It also sets the event's goodsKind, which the answer rule, the
            // name lookup and the handover need together with id.
            if (m_event.skipPlayer(o) || (id = m_event.pickGoods(&pp)) == -1) continue;
            owner = o;
            Game::CpuAnswerNo = GoddessOfferRules::GoodsAnswer(m_event.goodsKind, id);
            return true;
        case GoddessOfferRules::kEquipment:
            if (m_event.skipPlayer(o) || (id = m_event.pickArms(&pp)) == -1) continue;
            owner = o;
            Game::CpuAnswerNo =
                GoddessOfferRules::EquipmentAnswer(GameWork::GetPlayerParam(current), m_event.goodsKind, id);
            return true;
        case GoddessOfferRules::kVillage:
            // Testing for below zero covers both failures of pickVillage: -1 for no village and -2
            // when every owned one was skipped.
            if (m_event.skipPlayer(o) || (id = m_event.pickVillage(o)) < 0) continue;
            owner = o;
            Game::CpuAnswerNo = GoddessOfferRules::VillageAnswer();
            return true;
        default:
            if (!GoddessOfferRules::IsGiver(o, current) || (id = Event_12::pickTreasure(o)) == -1) continue;
            owner = o;
            Game::CpuAnswerNo = GoddessOfferRules::TreasureAnswer(id);
            return true;
        }
    }
    // Reached when all 10000 draws failed although AnyOwner had reported an owner. The caller then
    // ends the scene without a question.
    std::fprintf(stderr, "Event_12: the goddess found no owner for offer kind %d; she leaves\n", k);
    return false;
}

// Builds the arguments from the members that PickOffer and the name lookup have set, so it is
// called after them, once for the question and again for the handover line.
std::vector<QXFramework::String_Arg> Event_12::CoGoddess::ThingArgs() const {
    switch (kind) {
    case GoddessOfferRules::kMoney:
        return {QXFramework::String_Arg::FromNumber(amount)};
    case GoddessOfferRules::kVillage: {
        const GameWork::VILLAGE& village = GameWork::World().villages[std::size_t(id)];
        // Village names and level words are consecutive texts: village 3 at level 2 gives 4547 + 3
        // = 4550 and 4544 + 2 = 4546. Levels 0 to 2 just fit before the first village name.
        return {Event_12GoddessLocal::Text(Event_12GoddessLocal::kVillageNames + id),
                Event_12GoddessLocal::Text(Event_12GoddessLocal::kLevelWords + TextID(village.lv))};
    }
    default:
        return {QXFramework::String_Arg(thingName)};
    }
}

// Money, villages and treasures are settled completely here and return false. Goods and equipment
// return what their scene call returns, and the owner still holds the thing until kReceived
// removes it.
bool Event_12::CoGoddess::HandOver(QXFramework::Behaviour& self) {
    const int current = Event_12GoddessLocal::Current();
    GameWork::PlayerParam& from = GameWork::GetPlayerParam(owner);
    switch (kind) {
    case GoddessOfferRules::kMoney: {
        // The current fighter's record is preferred, and the player's own p stands in when the
        // event has none.
        GameWork::Param& to =
            m_event.fighterParam ? *m_event.fighterParam : GameWork::GetPlayerParam(current).p;
        Game::AddCapped(to.money, amount, Event_12GoddessLocal::kMoneyDigits,
                        Event_12GoddessLocal::kDebtsAllowed);
        // The amount is widened to 64 bits before its sign is turned. An offer of 500 adds 500 to
        // the receiver and -500 to the owner.
        Game::AddCapped(from.p.money, -std::int64_t(amount), Event_12GoddessLocal::kMoneyDigits,
                        Event_12GoddessLocal::kDebtsAllowed);
        return false;
    }
    case GoddessOfferRules::kGoods:
        return m_event.goodsKind == GameWork::kGoodsMagic
                   ? GameWork::GoodsScenes::GetMagic(self, current, id, 0, 0, 0)
                   : GameWork::GoodsScenes::GetItem(self, current, id, 0, 0, 0);
    case GoddessOfferRules::kEquipment: {
        // Attack magic carries a number of uses, which is read from the owner now because
        // kReceived sets it to 0 afterwards. Other equipment passes 0.
        const int uses = m_event.goodsKind == GameWork::kGoodsAttackMagic ? from.p.m_atk_n : 0;
        // Kind and id travel in one number: kind 512 with id 5 becomes 517.
        return GameWork::GoodsScenes::GetArms(self, current, m_event.goodsKind | id, uses, 0);
    }
    case GoddessOfferRules::kVillage:
        GameWork::World().villages[std::size_t(id)].owner = unsigned(current);
        return false;
    default:
        // Each side's fighter values are recalculated right after its own treasure table changes,
        // first for the receiver and then for the former owner.
        Event_12::addTreasure(current, id, 1);
        Game::CalcFighterParam(current);
        Event_12::addTreasure(owner, id, -1);
        Game::CalcFighterParam(owner);
        return false;
    }
}

bool Event_12::CoGoddess::operator()(QXFramework::Behaviour::Ptr self) {
    Event_12& e = m_event;
    for (;;) {
        switch (m_resume) {
        case Event_12GoddessLocal::kEnter:
            m_resume = Event_12GoddessLocal::kGreeted;
            if (e.GodesIN(1, 1)) return true;
            continue;
        case Event_12GoddessLocal::kGreeted:
            QXFramework::PlayVoiceByKey(0, 360, Event_12GoddessLocal::kVoiceGroup);
            e.GoddessAnime(1);
            m_resume = Event_12GoddessLocal::kIntroduced;
            if (e.MsgWait(Event_12GoddessLocal::kGreeting, Event_12GoddessLocal::kKeyFlags,
                          Event_12GoddessLocal::kMode))
                return true;
            continue;
        case Event_12GoddessLocal::kIntroduced:
            attempts = 0;
            m_resume = Event_12GoddessLocal::kFind;
            if (e.MsgWait(Event_12GoddessLocal::kIntroduction, Event_12GoddessLocal::kClearFlags,
                          Event_12GoddessLocal::kMode))
                return true;
            continue;
        case Event_12GoddessLocal::kFind:
            // Attempts counts empty kinds and refusals, emptyKinds only the empty ones. Both reach
            // five together only if the first five looks all found nobody; after one refusal
            // attempts stays ahead, so this exit can no longer be taken.
            if (attempts == Event_12GoddessLocal::kEmptyKindsToLeave &&
                emptyKinds >= Event_12GoddessLocal::kEmptyKindsToLeave) {
                e.GoddessAnime(1);
                m_resume = Event_12GoddessLocal::kDone;
                if (e.MsgWait(Event_12GoddessLocal::kNobodyHasAnything, Event_12GoddessLocal::kClearFlags,
                              Event_12GoddessLocal::kMode))
                    return true;
                continue;
            }
            // Kind keeps what is offered now while category already moves on, so a refusal or an
            // empty kind leads to the next one without further work.
            kind = category;
            category = GoddessOfferRules::NextKind(category);
            if (!GoddessOfferRules::AnyOwner(kind, Event_12GoddessLocal::Current())) {
                ++emptyKinds;
                ++attempts;
                continue;
            }
            m_resume = Event_12GoddessLocal::kOffer;
            continue;
        case Event_12GoddessLocal::kOffer:
            // With the grumble at the tenth refusal, mood is 0 for 0 or 10 refusals and the
            // question follows directly. After 3 or 11 refusals it is 3 or 1, and the extravagant
            // line comes first.
            mood = refusals % GoddessOfferRules::kGrumbleAt;
            textId = GoddessOfferRules::OfferText(kind, refusals);
            e.GoddessAnime(1);
            m_resume = Event_12GoddessLocal::kAsk;
            if (mood != 0) {
                QXFramework::PlayVoiceByKey(1609, 194, Event_12GoddessLocal::kVoiceGroup);
                m_resume = Event_12GoddessLocal::kExtravagant;
                if (e.MsgWait(Event_12GoddessLocal::kExtravagantText, Event_12GoddessLocal::kClearFlags,
                              Event_12GoddessLocal::kMode))
                    return true;
            }
            continue;
        case Event_12GoddessLocal::kExtravagant:
            QXFramework::PlayVoiceByKey(1903, 226, Event_12GoddessLocal::kVoiceGroup);
            m_resume = Event_12GoddessLocal::kAsk;
            continue;
        case Event_12GoddessLocal::kAsk:
            // The owner and the thing are drawn only now, after any line before the question, and
            // the computer's answer is preset in the same call.
            if (!PickOffer(kind)) return End();
            // Cleared first so that a missing name leaves an empty text and not the name from the
            // previous offer.
            thingName.clear();
            if (kind != GoddessOfferRules::kMoney && kind != GoddessOfferRules::kVillage) {
                // This local hides the member of the same name and holds the goods category for
                // the lookup. Treasure needs its own constant because picking a treasure doesn't
                // set goodsKind.
                const int category =
                    kind == GoddessOfferRules::kTreasure ? int(GameWork::kGoodsTreasure) : e.goodsKind;
                if (const char* name = GameWork::Goods::GetInstance().GetGoodsName(category, id))
                    thingName = name;
            }
            e.SetTextArgs(ThingArgs());
            m_resume = Event_12GoddessLocal::kAnswered;
            if (e.MsgWait(textId, Event_12GoddessLocal::kAskFlags, Event_12GoddessLocal::kMode)) return true;
            continue;
        case Event_12GoddessLocal::kAnswered: {
            // Zero means yes. A refusal leaves here before the withdrawal draw, so that draw is
            // made only for accepted offers.
            if (e.GetWaitValue() != 0) {
                m_resume = Event_12GoddessLocal::kRefused;
                continue;
            }
            const bool nextDraw = kind == GoddessOfferRules::kMoney || kind == GoddessOfferRules::kTreasure;
            const std::uint32_t draw =
                nextDraw ? CRandom::GetInstance()->Next(Event_12GoddessLocal::kFullRange) : CRandom::Rand();
            if (GoddessOfferRules::Withdrawn(draw)) {
                m_resume = Event_12GoddessLocal::kWithdrawn;
                continue;
            }
            e.GoddessAnime(1);
            std::vector<QXFramework::String_Arg> args{Event_12GoddessLocal::Name(owner)};
            // The owner's name goes first and the thing's arguments follow. The loop keeps the
            // returned vector alive until it ends, so its elements can be moved out.
            for (QXFramework::String_Arg& arg : ThingArgs())
                args.push_back(std::move(arg));
            e.SetTextArgs(args);
            const TextID line = kind == GoddessOfferRules::kMoney     ? Event_12GoddessLocal::kGiveMoney
                                : kind == GoddessOfferRules::kVillage ? Event_12GoddessLocal::kGiveVillage
                                                                      : Event_12GoddessLocal::kGiveGoods;
            m_resume = Event_12GoddessLocal::kHandedOver;
            if (e.MsgWait(line, Event_12GoddessLocal::kClearFlags, Event_12GoddessLocal::kMode)) return true;
            continue;
        }
        case Event_12GoddessLocal::kHandedOver:
            m_resume = Event_12GoddessLocal::kReceived;
            if (HandOver(*self)) return true;
            continue;
        case Event_12GoddessLocal::kReceived: {
            // The goods are the player's now: the owner's go.
            GameWork::PlayerParam& from = GameWork::GetPlayerParam(owner);
            // All kinds pass through here, but money, villages and treasures match neither branch
            // because HandOver has already taken them from the owner.
            if (kind == GoddessOfferRules::kGoods) {
                GameWork::Goods::GetInstance().FindGoods(owner, e.goodsKind, id, 1);
            } else if (kind == GoddessOfferRules::kEquipment) {
                switch (e.goodsKind) {
                case GameWork::kGoodsWeapon:
                    from.weapon = 0;
                    break;
                case GameWork::kGoodsArmor:
                    from.armor = 0;
                    break;
                case GameWork::kGoodsShield:
                    from.shield = 0;
                    break;
                // The uses are cleared along with the magic itself, so no count is left behind for
                // an empty slot.
                case GameWork::kGoodsAttackMagic:
                    from.p.m_atk_n = 0;
                    from.p.m_atk = 0;
                    break;
                default:
                    from.p.m_def = 0;
                    break;
                }
            }
            return End();
        }
        case Event_12GoddessLocal::kWithdrawn:
            QXFramework::PlayVoiceByKey(2224, 345, Event_12GoddessLocal::kVoiceGroup);
            e.GoddessAnime(0);
            m_resume = Event_12GoddessLocal::kWithdrawnEnd;
            if (e.MsgWait(Event_12GoddessLocal::kDoItYourself, Event_12GoddessLocal::kKeyFlags,
                          Event_12GoddessLocal::kMode))
                return true;
            continue;
        case Event_12GoddessLocal::kWithdrawnEnd:
            m_resume = Event_12GoddessLocal::kDone;
            if (e.MsgWait(Event_12GoddessLocal::kTillNextTime, Event_12GoddessLocal::kKeyFlags,
                          Event_12GoddessLocal::kMode))
                return true;
            continue;
        case Event_12GoddessLocal::kRefused:
            ++refusals;
            e.GoddessAnime(0);
            // The test is for equality, so she grumbles once, at the tenth refusal; the eleventh
            // to fourteenth go straight to kGrumbledEnd and the fifteenth to kFedUp.
            if (refusals == GoddessOfferRules::kGrumbleAt) {
                QXFramework::PlayVoiceByKey(2669, 166, Event_12GoddessLocal::kVoiceGroup);
                m_resume = Event_12GoddessLocal::kGrumbled;
                if (e.MsgWait(Event_12GoddessLocal::kWaffling, Event_12GoddessLocal::kClearFlags,
                              Event_12GoddessLocal::kMode))
                    return true;
                continue;
            }
            m_resume = refusals >= GoddessOfferRules::kLeaveAt ? Event_12GoddessLocal::kFedUp
                                                               : Event_12GoddessLocal::kGrumbledEnd;
            continue;
        case Event_12GoddessLocal::kGrumbled:
            m_resume = Event_12GoddessLocal::kGrumbledEnd;
            if (e.MsgWait(Event_12GoddessLocal::kCapricious, Event_12GoddessLocal::kPlainFlags,
                          Event_12GoddessLocal::kMode))
                return true;
            continue;
        case Event_12GoddessLocal::kGrumbledEnd:
            if (refusals >= GoddessOfferRules::kLeaveAt) {
                m_resume = Event_12GoddessLocal::kFedUp;
                continue;
            }
            // A refusal counts as an attempt but not as an empty kind, which is what keeps the
            // early exit in kFind for scenes without any offer.
            ++attempts;
            m_resume = Event_12GoddessLocal::kFind;
            continue;
        case Event_12GoddessLocal::kFedUp:
            QXFramework::PlayVoiceByKey(2935, 148, Event_12GoddessLocal::kVoiceGroup);
            m_resume = Event_12GoddessLocal::kLeft;
            if (e.MsgWait(Event_12GoddessLocal::kHadEnough, Event_12GoddessLocal::kClearFlags,
                          Event_12GoddessLocal::kMode))
                return true;
            continue;
        case Event_12GoddessLocal::kLeft:
            m_resume = Event_12GoddessLocal::kDone;
            if (e.MsgWait(Event_12GoddessLocal::kSeekYourOwn, Event_12GoddessLocal::kPlainFlags,
                          Event_12GoddessLocal::kMode))
                return true;
            continue;
        // The farewell lines meet here, and the default sends any other resume value to the same
        // end.
        case Event_12GoddessLocal::kDone:
        default:
            return End();
        }
    }
}

} // namespace Event
