/*
 * Holds no state: the kind on offer and the refusal count come in as arguments, so the caller
 * carries them from offer to offer. Ownership is read from the player and world records, and the
 * text and money of an offer follow by plain arithmetic. FirstKind and Withdrawn turn a value
 * already drawn into a decision, while the goods, equipment, village and treasure answers draw for
 * themselves. How many draws an answer takes is part of its behaviour, since each one shifts the
 * random sequence for whatever draws next.
 */
#include "event/rules/GoddessOfferRules.h"

#include "foundation/records/WorldRecord.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/TreasureTable.h"
#include "random/CRandom.h"

namespace Event::GoddessOfferRules {

namespace GoddessOfferRulesLocal {

constexpr unsigned int kDevilFlag = 0x4;
// Leaves out the 0x80 mark: an entry of 0x80 counts as 0 treasures, 0x83 as 3.
constexpr unsigned int kTreasureCountBits = 0x7f;
constexpr std::uint32_t kFullRange = 0x7fffffff;
constexpr int kFirstKinds = 4;
constexpr int kWithdrawOneIn = 16;
constexpr int kRefuseOneIn = 4;
constexpr int kTreasureRefuseOneIn = 3;
// Questions by kind: the "Hmm..." forms and the plain forms (16 above them).
constexpr TextID kMoneyText = 1755;
constexpr TextID kVillageText = 1756;
constexpr TextID kGoodsText = 1754;
constexpr TextID kPlainOffset = 16;
// Treasure kinds: 0 refused, up to 2 drawn, above accepted.
constexpr int kLastDrawnTreasureKind = 2;

bool IsPlayer(int player) {
    return player >= 0 && player < GameWork::GetPlayerCount();
}

} // namespace GoddessOfferRulesLocal

// The remainder of 4 keeps treasure (kind 4) out: a draw of 7 gives 3, a village.
int FirstKind(std::uint32_t draw) {
    return int(draw % GoddessOfferRulesLocal::kFirstKinds);
}

// Wraps from treasure (4) to money (0), so a loop that skips unowned kinds has no end of its own
// when nobody owns anything.
int NextKind(int k) {
    return (k + 1) % kKinds;
}

// The range test comes first, so a player record is fetched only for a valid index.
bool IsGiver(int player, int current) {
    return GoddessOfferRulesLocal::IsPlayer(player) && player != current &&
           (GameWork::GetPlayerParam(player).flg & GoddessOfferRulesLocal::kDevilFlag) == 0;
}

// Looks at possessions alone and is also true for the current player or the devil; AnyOwner adds
// the IsGiver test.
bool Owns(int k, int player) {
    if (!GoddessOfferRulesLocal::IsPlayer(player)) return false;
    const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(player);
    switch (k) {
    case kMoney:
        return pp.p.money > 0;
    case kGoods:
        return pp.n_item != 0 || pp.n_magic != 0;
    case kEquipment:
        return pp.weapon != 0 || pp.armor != 0 || pp.shield != 0 || pp.p.m_atk != 0 || pp.p.m_def != 0;
    case kVillage:
        for (const GameWork::VILLAGE& village : GameWork::World().villages)
            if (int(village.owner) == player) return true;
        return false;
    case kTreasure:
        for (const unsigned int entry : pp.trs)
            if ((entry & GoddessOfferRulesLocal::kTreasureCountBits) != 0) return true;
        return false;
    default:
        return false;
    }
}

bool AnyOwner(int k, int current) {
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p)
        if (IsGiver(p, current) && Owns(k, p)) return true;
    return false;
}

// Equipment and treasure share the goods question. For goods, 3 refusals give 1754, while 0 or 10
// give the plain form 1754 + 16 = 1770.
TextID OfferText(int k, int refusals) {
    const TextID text = k == kMoney     ? GoddessOfferRulesLocal::kMoneyText
                        : k == kVillage ? GoddessOfferRulesLocal::kVillageText
                                        : GoddessOfferRulesLocal::kGoodsText;
    return Extravagant(refusals) ? text : text + GoddessOfferRulesLocal::kPlainOffset;
}

bool Extravagant(int refusals) {
    return refusals % kGrumbleAt != 0;
}

// Subtracting the rounded-down half leaves the odd coin in the offer: 7 gives 4, and 1 still gives
// 1.
int MoneyOffer(int money) {
    return money - money / 2;
}

bool Withdrawn(std::uint32_t draw) {
    return draw % GoddessOfferRulesLocal::kWithdrawOneIn == 0;
}

// The product is formed in 64 bits so a large week cannot overflow. In week 3 the limit is 15000:
// 14999 is refused, 15000 accepted.
int MoneyAnswer(int amount, int week) {
    return std::int64_t(amount) < std::int64_t(week) * kMoneyPerWeek ? kRefuse : kAccept;
}

int GoodsAnswer(int category, int id) {
    // Drawn before the price is looked at, so cheap goods use up one draw as well.
    const bool whim = CRandom::Rand() % GoddessOfferRulesLocal::kRefuseOneIn == 0;
    const bool cheap = GameWork::Goods::GetInstance().GetGoodsPrice(category, id, 0) <= kCheapGoods;
    return whim || cheap ? kRefuse : kAccept;
}

int EquipmentAnswer(const GameWork::PlayerParam& taker, int category, int id) {
    // Drawn ahead of the category switch, so magic, which is refused anyway, still costs one draw.
    const bool whim = CRandom::Rand() % GoddessOfferRulesLocal::kRefuseOneIn == 0;
    if (whim) return kRefuse;
    int own = 0;
    switch (category) {
    case GameWork::kGoodsWeapon:
        own = int(taker.weapon);
        break;
    case GameWork::kGoodsArmor:
        own = int(taker.armor);
        break;
    case GameWork::kGoodsShield:
        own = int(taker.shield);
        break;
    default:
        // Attack and defence magic are never taken.
        return kRefuse;
    }
    const GameWork::Goods& goods = GameWork::Goods::GetInstance();
    if (goods.IsSpecialArms(category, id)) return kRefuse;
    // A tie is refused: the new piece must be strictly stronger than the one worn.
    return goods.GetGoodsPower(category, own) >= goods.GetGoodsPower(category, id) ? kRefuse : kAccept;
}

int VillageAnswer() {
    return CRandom::Rand() % GoddessOfferRulesLocal::kRefuseOneIn == 0 ? kRefuse : kAccept;
}

int TreasureAnswer(int id) {
    // An id outside the table counts as kind 0, which refuses without a draw and keeps the lookup
    // in bounds.
    const int kind =
        id >= 0 && id < GameWork::kTreasureCount ? GameWork::TreasureTable[std::size_t(id)].kind : 0;
    if (kind == 0) return kRefuse;
    if (kind > GoddessOfferRulesLocal::kLastDrawnTreasureKind) return kAccept;
    const std::uint32_t draw = CRandom::GetInstance()->Next(GoddessOfferRulesLocal::kFullRange);
    return draw % GoddessOfferRulesLocal::kTreasureRefuseOneIn == 0 ? kRefuse : kAccept;
}

} // namespace Event::GoddessOfferRules
