#include "event/reward/Event_12CoGod.h"

#include "event/rules/RewardRules.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "game/rules/VillageTexts.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/TreasureTable.h"
#include "random/CRandom.h"

#include <string>

namespace Event {

namespace Event_12CoGodLocal {

using QXFramework::String_Arg;

enum Step : int {
    kEntered = 1, kGreeted, kPraised, kAsked, kKindChosen, kKindNamed, kOthersOffer, kGiverChosen, kWhoDone,
    kGiverKnown,
    kGodHimself,
    kTreasureLovely, kTreasureOffered, kTreasureGiven,
    kSharesNext, kSharesPaid, kSharesDone,
    kSpoilsNext, kSpoilsOffered, kSpoilsDone,
    kPowerLovely, kPowerOffered, kPowerGenerous, kPowerClosed, kPowerReceived,
    kVillageLovely, kVillageGiven,
    kSavingsLovely, kSavingsOffered, kSavingsGiven,
    kClosing, kClosed, kGodsGift, kGiftShown, kAuditAnnounced, kAuditShown, kEnd,
};

constexpr int kPose = 1, kSorryPose = 0, kZoom = 1;
constexpr int kGodVoices = 23;
constexpr int kCursorKind = 70, kCursorWho = 71;
constexpr int kKindSlot = 6, kWhoSlot = 7;
constexpr int kWhoCloseMode = 0x4000;
constexpr int kGodMode = 3, kOfferMode = 2, kGainMode = 1;
constexpr int kLine = 1, kKeyLine = 0x20, kLineAndKey = 0x21;
constexpr TextID kWellDone = 1743, kStoryPraise = 1722, kRewardPraise = 1727, kWhatDoYouSeek = 1744;
constexpr TextID kYouSay = 1797, kOthersToo = 1769, kOneEach = 1748, kSmidgen = 1749, kRepresentative = 1747;
constexpr TextID kForYou = 1774, kLovely = 1746, kGenerous = 1778, kOffering = 1775, kOfferingMoney = 1777;
constexpr TextID kOfferingVillage = 1776;
constexpr TextID kNoTreasure = 1765, kNoMoney = 1761, kNoSpoils = 1758, kNoEquipment = 1757, kNoLand = 1766;
constexpr TextID kNoSavingsAll = 1763, kNoSavingsOne = 1762;
constexpr TextID kAcquired = 1728, kScored = 1729, kStatsUp = 1730, kDeveloped = 1731, kCollected = 1732;
constexpr TextID kCollectedAll = 1733, kNoFunds = 1759, kNoOwnSavings = 1781, kNothingToDevelop = 1767;
constexpr TextID kNothingLeft = 1768, kCityWord = 4546;
constexpr int kAttackMagic = GameWork::kGoodsAttackMagic;

int CurrentPlayer() {
    return GameWork::World().currentPlayer;
}

bool IsPlayer(int player) {
    return player >= 0 && player < GameWork::GetPlayerCount();
}

String_Arg NameOf(int player) {
    return String_Arg(IsPlayer(player) ? GameWork::GetPlayerParam(player).p.name : std::string());
}

String_Arg TreasureName(int id) {
    if (id < 0 || id >= int(GameWork::TreasureTable.size())) return String_Arg();
    return String_Arg(GameWork::TreasureTable[std::size_t(id)].name, std::string());
}

String_Arg GoodsName(int category, int id) {
    const char* name = GameWork::Goods::GetInstance().GetGoodsName(category, id);
    return String_Arg(std::string(name ? name : ""));
}

// Moves amount (9 digits, debts allowed) between two values.
void Move(int& from, int& to, long long amount) {
    Game::AddCapped(to, amount, 9, 1);
    Game::AddCapped(from, -amount, 9, 1);
}

} // namespace Event_12CoGodLocal

bool Event_12::god(const QXFramework::Behaviour::Ptr&) {
    return StartCo(MakeCo<CoGod>(*this));
}

bool Event_12::CoGod::operator()(QXFramework::Behaviour::Ptr self) {
    namespace L = Event_12CoGodLocal;
    Event_12& e = m_event;
    const int current = L::CurrentPlayer();
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_resume = L::kEntered;
            if (e.GodIN(L::kPose, L::kZoom)) return true;
            continue;
        case L::kEntered:
            QXFramework::PlayVoiceByKey(4179, 155, L::kGodVoices);
            e.GodAnime(L::kPose);
            e.textArgs = {L::String_Arg(e.fighterParam ? e.fighterParam->name : std::string())};
            m_resume = L::kGreeted;
            if (e.MsgWait(L::kWellDone, L::kLine, L::kGodMode)) return true;
            continue;
        case L::kGreeted:
            m_resume = L::kPraised;
            if (e.MsgWait(GameWork::World().turn.event != 0 ? L::kStoryPraise : L::kRewardPraise, L::kKeyLine, L::kOfferMode))
                return true;
            continue;
        case L::kPraised:
            QXFramework::PlayVoiceByKey(4881, 270, L::kGodVoices);
            m_resume = L::kAsked;
            if (e.MsgWait(L::kWhatDoYouSeek, L::kLineAndKey, L::kOfferMode)) return true;
            continue;
        case L::kAsked:
            m_resume = L::kKindChosen;
            if (e.kind(self)) return true;
            continue;
        case L::kKindChosen: {
            e.GodAnime(L::kPose);
            const int kind = e.kindNo >= 0 && e.kindNo < kKinds ? e.kindNo : 0;
            e.textArgs = {L::String_Arg(KindNames[std::size_t(kind)], std::string())};
            m_resume = L::kKindNamed;
            if (e.MsgWait(L::kYouSay, L::kLine, L::kGodMode)) return true;
            continue;
        }
        case L::kKindNamed:
            if (GameWork::World().turn.event != 0) {
                m_giver = current;
                m_resume = L::kGodHimself;
                continue;
            }
            e.GodAnime(L::kSorryPose);
            m_resume = L::kOthersOffer;
            if (e.MsgWait(L::kOthersToo, L::kLine, L::kGodMode)) return true;
            continue;
        case L::kOthersOffer:
            e.GodAnime(L::kPose);
            if (e.kindNo == kSpoils || e.kindNo == kMoney) {
                m_giver = -1;
                m_resume = L::kGiverKnown;
                if (e.MsgWait(e.kindNo == kSpoils ? L::kOneEach : L::kSmidgen, L::kLine, L::kGodMode)) return true;
                continue;
            }
            m_resume = L::kGiverChosen;
            if (e.MsgWait(L::kRepresentative, L::kLine, L::kGodMode)) return true;
            continue;
        case L::kGiverChosen:
            m_resume = L::kWhoDone;
            if (e.who(self)) return true;
            continue;
        case L::kWhoDone:
            m_giver = e.whoNo;
            m_resume = L::kGiverKnown;
            continue;
        case L::kGiverKnown:
            if (m_giver == current) {
                m_resume = L::kGodHimself;
                continue;
            }
            m_index = 0;
            m_loopIndex = 0;
            m_payers = 0;
            m_lovelyShown = false;
            switch (e.kindNo) {
            case kTreasure:
                if (GiftTreasure()) return true;
                continue;
            case kMoney:
                if (GiftShares(false)) return true;
                continue;
            case kSpoils:
                if (GiftSpoils(self)) return true;
                continue;
            case kPower:
                if (GiftPower(self)) return true;
                continue;
            case kVillages:
                if (GiftVillage()) return true;
                continue;
            case kSavings:
                if (m_giver == -1 ? GiftShares(true) : GiftSavingsOfOne()) return true;
                continue;
            default:
                m_resume = L::kClosing;
                continue;
            }
        case L::kGodHimself:
            m_giver = current;
            m_resume = L::kClosing;
            if (e.kindNo == kSavings) continue;
            e.GodAnime(L::kPose);
            if (e.MsgWait(L::kForYou, L::kLine, L::kGodMode)) return true;
            continue;

        // ---- One rival's treasure ----
        case L::kTreasureLovely:
            e.textArgs = {L::NameOf(m_giver), L::TreasureName(m_index)};
            m_resume = L::kTreasureOffered;
            if (e.MsgWait(L::kOffering, L::kLine, L::kOfferMode)) return true;
            continue;
        case L::kTreasureOffered:
            if (Generous(L::kTreasureGiven)) return true;
            continue;
        case L::kTreasureGiven:
            addTreasure(current, m_index, 1);
            Game::CalcFighterParam(current);
            addTreasure(m_giver, m_index, -1);
            Game::CalcFighterParam(m_giver);
            m_resume = L::kClosing;
            continue;

        // ---- Everyone's money or savings ----
        case L::kSharesNext:
        case L::kSharesPaid:
        case L::kSharesDone:
            if (GiftShares(e.kindNo == kSavings)) return true;
            continue;

        // ---- Everyone's goods ----
        case L::kSpoilsNext:
        case L::kSpoilsOffered:
        case L::kSpoilsDone:
            if (GiftSpoils(self)) return true;
            continue;

        // ---- One rival's equipment ----
        case L::kPowerLovely:
        case L::kPowerOffered:
        case L::kPowerGenerous:
        case L::kPowerClosed:
        case L::kPowerReceived:
            if (GiftPower(self)) return true;
            continue;

        // ---- One rival's village ----
        case L::kVillageLovely:
        case L::kVillageGiven:
            if (GiftVillage()) return true;
            continue;

        // ---- One rival's savings ----
        case L::kSavingsLovely:
        case L::kSavingsOffered:
        case L::kSavingsGiven:
            if (GiftSavingsOfOne()) return true;
            continue;

        case L::kClosing:
            for (int id : {L::kCursorKind, L::kCursorWho})
                if (auto cursor = e.GetObject(id)) cursor->SetVisible(0);
            e.WindowRelease(L::kWhoSlot);
            e.WindowRelease(L::kKindSlot);
            m_resume = L::kClosed;
            return true;
        case L::kClosed:
            if (m_giver != current) {
                m_resume = kFinished;
                return false;
            }
            m_resume = L::kGodsGift;
            continue;
        case L::kGodsGift:
        case L::kGiftShown:
        case L::kAuditAnnounced:
        case L::kAuditShown:
            if (GodsGift(self)) return true;
            continue;
        case L::kEnd:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

bool Event_12::CoGod::HowLovely(int next) {
    namespace L = Event_12CoGodLocal;
    m_event.textArgs = {L::NameOf(L::CurrentPlayer())};
    m_resume = next;
    return m_event.MsgWait(L::kLovely, L::kLineAndKey, L::kGodMode);
}

bool Event_12::CoGod::Generous(int next) {
    namespace L = Event_12CoGodLocal;
    m_resume = next;
    return m_event.MsgWait(L::kGenerous, L::kLine, L::kOfferMode);
}

bool Event_12::CoGod::Fallback(TextID line, bool withGiverName) {
    namespace L = Event_12CoGodLocal;
    m_event.GodAnime(L::kSorryPose);
    if (withGiverName) m_event.textArgs = {L::NameOf(m_giver)};
    m_giver = L::CurrentPlayer();
    m_standIn = 1;
    m_resume = L::kClosing;
    return m_event.MsgWait(line, L::kLine, L::kGodMode);
}

bool Event_12::CoGod::GiftTreasure() {
    namespace L = Event_12CoGodLocal;
    m_index = pickTreasure(m_giver);
    if (m_index < 0) return Fallback(L::kNoTreasure, true);
    m_event.GodAnime(L::kPose);
    return HowLovely(L::kTreasureLovely);
}

// Money (or savings) from everyone: each player who is not passed over and has some hands over a
// share; the line comes first, the money moves after it.
bool Event_12::CoGod::GiftShares(bool savings) {
    namespace L = Event_12CoGodLocal;
    Event_12& e = m_event;
    const auto value = [savings](int player) -> int& {
        GameWork::PlayerParam& param = GameWork::GetPlayerParam(player);
        return savings ? param.savings : param.p.money;
    };
    if (m_resume == L::kSharesPaid) {
        int* to = savings ? (e.playerParam ? &e.playerParam->savings : nullptr) : (e.fighterParam ? &e.fighterParam->money : nullptr);
        if (to) L::Move(value(m_index), *to, m_amount);
        ++m_payers;
        ++m_index;
        m_resume = L::kSharesNext;
    }
    if (m_resume == L::kSharesDone) {
        m_resume = L::kClosing;
        return false;
    }
    while (m_index < GameWork::GetPlayerCount()) {
        if (e.skipPlayer(m_index) || value(m_index) < 1) {
            ++m_index;
            continue;
        }
        if (!m_lovelyShown) {
            m_lovelyShown = true;
            e.GodAnime(L::kPose);
            if (HowLovely(L::kSharesNext)) return true;
        }
        const int have = value(m_index);
        m_amount = savings ? RewardRules::SavingsShareToAll(have) : RewardRules::MoneyShare(have);
        e.textArgs = {L::NameOf(m_index), L::String_Arg::FromNumber(m_amount)};
        m_resume = L::kSharesPaid;
        if (e.MsgWait(L::kOfferingMoney, L::kLine, L::kOfferMode)) return true;
        return GiftShares(savings);
    }
    if (m_payers > 0) return Generous(L::kSharesDone);
    return Fallback(savings ? L::kNoSavingsAll : L::kNoMoney, false);
}

// One piece of goods from everyone who is not passed over: the dearest item or magic, removed
// from the giver after the line and then received.
bool Event_12::CoGod::GiftSpoils(const QXFramework::Behaviour::Ptr&) {
    namespace L = Event_12CoGodLocal;
    Event_12& e = m_event;
    const int current = L::CurrentPlayer();
    const int players = GameWork::GetPlayerCount();
    if (m_resume == L::kGiverKnown) {
        bool any = false;
        for (int p = 0; p < players; ++p) {
            const GameWork::PlayerParam& param = GameWork::GetPlayerParam(p);
            if (!e.skipPlayer(p) && (param.n_item != 0 || param.n_magic != 0)) any = true;
        }
        if (!any) return Fallback(L::kNoSpoils, false);
        e.GodAnime(L::kPose);
        m_loopIndex = 0;
        return HowLovely(L::kSpoilsNext);
    }
    if (m_resume == L::kSpoilsDone) {
        m_resume = L::kClosing;
        return false;
    }
    if (m_resume == L::kSpoilsOffered) {
        const int giver = m_loopIndex - 1;
        const int kind = e.goodsKind;
        GameWork::Goods::GetInstance().FindGoods(giver, kind, m_goodsId, 1);
        m_resume = L::kSpoilsNext;
        const bool pushed = kind == GameWork::kGoodsMagic ? GameWork::GoodsScenes::GetMagic(e, current, m_goodsId, 0, 0, 0)
                                                          : GameWork::GoodsScenes::GetItem(e, current, m_goodsId, 0, 0, 0);
        if (pushed) return true;
    }
    while (m_loopIndex < players) {
        const int p = m_loopIndex++;
        if (e.skipPlayer(p)) continue;
        const int id = e.pickGoods(&GameWork::GetPlayerParam(p));
        if (id < 0) continue;
        m_goodsId = id;
        e.textArgs = {L::NameOf(p), L::GoodsName(e.goodsKind, id)};
        m_resume = L::kSpoilsOffered;
        if (e.MsgWait(L::kOffering, L::kLine, L::kOfferMode)) return true;
        return GiftSpoils(nullptr);
    }
    return Generous(L::kSpoilsDone);
}

// One piece of one rival's equipment: after the lines the giver roulette's window closes, the
// current player receives the piece and the giver's slot is emptied.
bool Event_12::CoGod::GiftPower(const QXFramework::Behaviour::Ptr&) {
    namespace L = Event_12CoGodLocal;
    Event_12& e = m_event;
    const int current = L::CurrentPlayer();
    switch (m_resume) {
    case L::kGiverKnown:
        m_goodsId = L::IsPlayer(m_giver) ? e.pickArms(&GameWork::GetPlayerParam(m_giver)) : -1;
        if (m_goodsId < 0) return Fallback(L::kNoEquipment, true);
        e.GodAnime(L::kPose);
        return HowLovely(L::kPowerLovely);
    case L::kPowerLovely:
        e.textArgs = {L::NameOf(m_giver), L::GoodsName(e.goodsKind, m_goodsId)};
        m_resume = L::kPowerOffered;
        return e.MsgWait(L::kOffering, L::kLine, L::kOfferMode);
    case L::kPowerOffered:
        return Generous(L::kPowerGenerous);
    case L::kPowerGenerous:
        if (auto cursor = e.GetObject(L::kCursorWho)) cursor->SetVisible(0);
        m_resume = L::kPowerClosed;
        return e.WindowDisable(L::kWhoSlot, L::kWhoCloseMode);
    case L::kPowerClosed: {
        GameWork::PlayerParam& giver = GameWork::GetPlayerParam(m_giver);
        const int uses = e.goodsKind == L::kAttackMagic ? giver.p.m_atk_n : 0;
        m_resume = L::kPowerReceived;
        return GameWork::GoodsScenes::GetArms(e, current, e.goodsKind | m_goodsId, uses, 0);
    }
    case L::kPowerReceived:
    default: {
        GameWork::PlayerParam& giver = GameWork::GetPlayerParam(m_giver);
        switch (e.goodsKind) {
        case GameWork::kGoodsWeapon:
            giver.weapon = 0;
            break;
        case GameWork::kGoodsArmor:
            giver.armor = 0;
            break;
        case GameWork::kGoodsShield:
            giver.shield = 0;
            break;
        case GameWork::kGoodsAttackMagic:
            giver.p.m_atk_n = 0;
            giver.p.m_atk = 0;
            break;
        case GameWork::kGoodsDefenceMagic:
            giver.p.m_def = 0;
            break;
        default:
            break;
        }
        m_resume = L::kClosing;
        return false;
    }
    }
}

bool Event_12::CoGod::GiftVillage() {
    namespace L = Event_12CoGodLocal;
    Event_12& e = m_event;
    GameWork::WorldRecord& world = GameWork::World();
    switch (m_resume) {
    case L::kGiverKnown:
        m_index = e.pickVillage(m_giver);
        if (m_index < 0) return Fallback(L::kNoLand, true);
        e.GodAnime(L::kPose);
        return HowLovely(L::kVillageLovely);
    case L::kVillageLovely: {
        const GameWork::VILLAGE& village = world.villages[m_index];
        e.textArgs = {L::NameOf(m_giver), L::String_Arg(Game::VillageNameText(m_index), std::string()),
                      L::String_Arg(Game::VillageSizeText(village.lv), std::string())};
        m_resume = L::kVillageGiven;
        return e.MsgWait(L::kOfferingVillage, L::kLine, L::kOfferMode);
    }
    case L::kVillageGiven:
    default:
        world.villages[m_index].owner = unsigned(L::CurrentPlayer());
        m_resume = L::kClosing;
        return false;
    }
}

bool Event_12::CoGod::GiftSavingsOfOne() {
    namespace L = Event_12CoGodLocal;
    Event_12& e = m_event;
    switch (m_resume) {
    case L::kGiverKnown:
        if (!L::IsPlayer(m_giver) || GameWork::GetPlayerParam(m_giver).savings < 1)
            return Fallback(L::kNoSavingsOne, true);
        e.GodAnime(L::kPose);
        return HowLovely(L::kSavingsLovely);
    case L::kSavingsLovely:
        m_amount = RewardRules::SavingsShareToOne(GameWork::GetPlayerParam(m_giver).savings);
        e.textArgs = {L::NameOf(m_giver), L::String_Arg::FromNumber(m_amount)};
        m_resume = L::kSavingsOffered;
        return e.MsgWait(L::kOfferingMoney, L::kLine, L::kOfferMode);
    case L::kSavingsOffered:
        return Generous(L::kSavingsGiven);
    case L::kSavingsGiven:
    default:
        if (e.playerParam) L::Move(GameWork::GetPlayerParam(m_giver).savings, e.playerParam->savings, m_amount);
        m_resume = L::kClosing;
        return false;
    }
}

// The god's own gift by the kind: applied first and then reported, the Spoils announced first and
// then received.
bool Event_12::CoGod::GodsGift(const QXFramework::Behaviour::Ptr&) {
    namespace L = Event_12CoGodLocal;
    Event_12& e = m_event;
    const int current = L::CurrentPlayer();
    GameWork::WorldRecord& world = GameWork::World();
    if (m_resume == L::kGiftShown) {
        m_resume = L::kEnd;
        if (e.kindNo != kSpoils) return false;
        // The Spoils: the goods announced are received now.
        return m_count != 0 ? GameWork::GoodsScenes::GetMagic(e, current, m_goodsId, 0, 0, 0)
                            : GameWork::GoodsScenes::GetItem(e, current, m_goodsId, 0, 0, 0);
    }
    if (m_resume == L::kAuditAnnounced) {
        m_resume = L::kAuditShown;
        if (m_amount > 0) {
            if (e.fighterParam) Game::AddCapped(e.fighterParam->money, m_amount, 9, 1);
            e.textArgs = {L::String_Arg::FromNumber(m_amount)};
            return e.MsgWait(m_count > 0 ? L::kCollectedAll : L::kCollected, L::kLine, L::kGainMode);
        }
        e.GodAnime(L::kSorryPose);
        e.textArgs = {L::NameOf(current)};
        return e.MsgWait(L::kNoFunds, L::kLine, L::kGodMode);
    }
    if (m_resume == L::kAuditShown) {
        Game::SumVillageValues();
        m_resume = L::kEnd;
        return false;
    }
    m_resume = L::kGiftShown;
    switch (e.kindNo) {
    case kTreasure: {
        const int id = drawTreasure();
        addTreasure(current, id, 1);
        Game::CalcFighterParam(current);
        e.textArgs = {L::TreasureName(id)};
        return e.MsgWait(L::kAcquired, L::kLine, L::kGainMode);
    }
    case kMoney:
        m_amount = RewardRules::GodMoney(world.turn.week);
        if (e.fighterParam) Game::AddCapped(e.fighterParam->money, m_amount, 9, 1);
        e.textArgs = {L::String_Arg::FromNumber(m_amount)};
        return e.MsgWait(L::kScored, L::kLine, L::kGainMode);
    case kSpoils: {
        const bool item = (CRandom::Rand() & 1) != 0;
        // m_count marks a field magic until it is received.
        m_count = item ? 0 : 1;
        if (item) {
            m_goodsId = GiftItems[CRandom::Rand() % GiftItems.size()];
            e.textArgs = {L::GoodsName(GameWork::kGoodsItem, m_goodsId)};
        } else {
            m_goodsId = GiftMagic[CRandom::Rand() % GiftMagic.size()];
            e.textArgs = {L::GoodsName(GameWork::kGoodsMagic, m_goodsId)};
        }
        return e.MsgWait(L::kAcquired, L::kLine, L::kGainMode);
    }
    case kPower: {
        const int gain = RewardRules::DrawPowerGain();
        if (e.fighterParam) {
            RewardRules::RaiseStat(e.fighterParam->b_atk, gain);
            RewardRules::RaiseStat(e.fighterParam->b_def, gain);
            RewardRules::RaiseStat(e.fighterParam->b_spd, gain);
            RewardRules::RaiseStat(e.fighterParam->b_mgc, gain);
        }
        if (e.playerParam) RewardRules::RaiseStat(e.playerParam->b_phy, gain);
        Game::CalcFighterParam(current);
        e.textArgs = {L::String_Arg::FromNumber(gain)};
        return e.MsgWait(L::kStatsUp, L::kLine, L::kGainMode);
    }
    case kVillages: {
        const int v = e.pickVillage(current);
        if (v < 0) {
            e.GodAnime(L::kSorryPose);
            return e.MsgWait(v == RewardRules::kAllSkipped ? L::kNothingLeft : L::kNothingToDevelop, L::kLine, L::kGodMode);
        }
        GameWork::VILLAGE& village = world.villages[v];
        e.textArgs = {L::String_Arg(Game::VillageNameText(v), std::string()),
                      L::String_Arg(Game::VillageSizeText(village.lv), std::string()),
                      L::String_Arg(L::kCityWord, std::string())};
        RewardRules::DevelopVillage(village);
        return e.MsgWait(L::kDeveloped, L::kLine, L::kGainMode);
    }
    case kSavings: {
        const RewardRules::AuditResult audit = RewardRules::AuditVillages(world.villages, current);
        m_amount = audit.amount;
        m_count = audit.treasures;
        m_resume = L::kAuditAnnounced;
        if (m_standIn != 0) return GodsGift(nullptr);
        e.GodAnime(L::kPose);
        return e.MsgWait(L::kNoOwnSavings, L::kLine, L::kGodMode);
    }
    default:
        m_resume = L::kEnd;
        return false;
    }
}

} // namespace Event
