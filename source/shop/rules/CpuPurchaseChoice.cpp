/*
 * Chooses which stock entry a computer customer buys and which payment row covers it; an empty
 * CpuPurchase means no purchase. Arms, attack magic and defence magic are ranked by BestOf, which
 * retries with the next best entry when the customer has no use for the first. Items and field
 * magic are instead scanned in stock order, and the first entry that is both wanted and payable
 * wins. The choosers only read the players and stock tables, so paying and handing over the goods
 * is left to the caller.
 */
#include "shop/rules/CpuPurchaseChoice.h"

#include "foundation/records/WorldRecord.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ItemEffectTable.h"
#include "shop/rules/ShopStockTables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

namespace Shop {

namespace CpuPurchaseChoiceLocal {

using namespace GameWork;

constexpr int kMaxPlayers = 4;
// Item 60 + j is the card that draws on player j's savings, so item 62 uses player 2's.
constexpr int kFirstDebitCard = 60;
constexpr int kHungryHomer = 51;
constexpr int kFinalBossEnemy = 58 - 4;
constexpr int kListPrice = 0;
constexpr int kCashPrice = 1;
constexpr int kCardPrice = 2;
// How many uses of a held attack magic a job may carry; a repeat purchase adds 9.
constexpr std::array<int, 8> kAttackMagicUses = {20, 20, 30, 10, 10, 10, 20, 20};
constexpr int kRepeatUses = 9;
constexpr int kRepeatPriceFactor = 3;
constexpr int kPowerJob = 2;

int Players() {
    return std::clamp(GetPlayerCount(), 0, kMaxPlayers);
}

bool In(int id, std::initializer_list<int> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

template <std::size_t N> bool Holds(const std::array<unsigned int, N>& slots, int id) {
    return std::find(slots.begin(), slots.end(), unsigned(id)) != slots.end();
}

int Price(int category, int id, int mode) {
    return Goods::GetInstance().GetGoodsPrice(category, id, mode);
}

int Power(int category, int id) {
    return Goods::GetInstance().GetGoodsPower(category, id);
}

// A private copy of stock entries: each is cleared (0) once ruled out.
template <std::size_t N> struct Entries {
    std::array<int, N> codes{};
    int Category(std::size_t s) const { return codes[s] & kGoodsCategoryMask; }
    int Id(std::size_t s) const { return codes[s] & kGoodsIdMask; }
    // Only the id bits decide this, so a code that carries a category but id 0 also counts as
    // empty.
    bool Empty(std::size_t s) const { return Id(s) == 0; }
    void Clear(std::size_t s) { codes[s] = 0; }
    bool AllClear() const {
        for (std::size_t s = 0; s < N; ++s)
            if (!Empty(s)) return false;
        return true;
    }
};

// The best-of passes of the weapon, attack- and defence-magic choices. A pass keeps as best the
// payable entry that beats the best so far (better); entries that cannot be paid while there is no
// best yet are ruled out. accept decides whether the best is bought; a best it refuses is ruled
// out and the pass runs again. A pass that finds no best ends the choice: entries it neither
// keeps nor rules out (payable but worth nothing) would otherwise be passed over for ever.
template <std::size_t N, class Better, class Accept>
CpuPurchase BestOf(Entries<N> entries, int player, Better better, Accept accept) {
    while (!entries.AllClear()) {
        int best = -1;
        int bestRow = -1;
        for (std::size_t s = 0; s < N; ++s) {
            if (entries.Empty(s)) continue;
            const int row = CpuPaymentRow(player, entries.Category(s), entries.Id(s));
            if (better(entries, s, best) && row >= 0) {
                best = int(s);
                // An unpayable entry met after a best was found is left alone here; a later pass
                // deals with it if that best is refused.
                bestRow = row;
            } else if (row < 0 && best < 0) {
                entries.Clear(s);
            }
        }
        if (best < 0) return {};
        if (accept(entries, std::size_t(best))) return {best, bestRow};
        entries.Clear(std::size_t(best));
    }
    return {};
}

} // namespace CpuPurchaseChoiceLocal

// Row 0 is cash, and the rows after it number the held cards in player order. A held card whose
// owner has too little saved still takes up a row. For example, with cards 60 and 62 in the pocket
// and only player 2's savings sufficient, the result is 2, not 1. Cash is preferred whenever it is
// enough, and -1 means nothing can pay.
int CpuPaymentRow(int player, int category, int id) {
    using namespace CpuPurchaseChoiceLocal;
    const PlayerParam& me = GetPlayerParam(player);
    if (me.p.money >= Price(category, id, kCashPrice)) return 0;
    int row = 1;
    for (int j = 0; j < Players(); ++j) {
        if (!Holds(me.item, kFirstDebitCard + j)) continue;
        if (GetPlayerParam(j).savings >= Price(category, id, kCardPrice)) return row;
        ++row;
    }
    return -1;
}

CpuPurchase CpuSelectArmsGoods(int shopNo, int player, bool sellWish) {
    if (shopNo < 0 || shopNo >= kArmsShops) return {};
    return CpuSelectArmsGoods(ArmsStockTable[std::size_t(shopNo)], player, sellWish);
}

// Weapons, armour and shields compete in one ranking by power, but acceptance compares an entry
// with the piece worn in its own category. A weapon of power 50 is refused when the worn one has
// 60, and a shield of power 20 can then still be bought over a worn one of 10.
CpuPurchase CpuSelectArmsGoods(const ArmsStockRow& stock, int player, bool sellWish) {
    using namespace CpuPurchaseChoiceLocal;
    if (sellWish) return {};
    Entries<kArmsStock> entries;
    for (std::size_t s = 0; s < entries.codes.size(); ++s) entries.codes[s] = int(stock[s]);
    const PlayerParam& me = GetPlayerParam(player);
    const auto strength = [](const Entries<kArmsStock>& e, std::size_t s) { return Power(e.Category(s), e.Id(s)); };
    const auto better = [&strength](const Entries<kArmsStock>& e, std::size_t s, int best) {
        // The first candidate must beat 0, so goods without power are never chosen.
        return strength(e, s) > (best < 0 ? 0 : strength(e, std::size_t(best)));
    };
    const auto accept = [&me, &strength](const Entries<kArmsStock>& e, std::size_t s) {
        const int category = e.Category(s);
        const int worn = category == kGoodsWeapon ? int(me.weapon) : category == kGoodsArmor ? int(me.armor) : int(me.shield);
        return Power(category, worn) < strength(e, s);
    };
    return BestOf(entries, player, better, accept);
}

CpuPurchase CpuSelectItemGoods(int shopNo, int player, bool sellIntent, bool appraiseIntent) {
    using namespace CpuPurchaseChoiceLocal;
    const PlayerParam& me = GetPlayerParam(player);
    // A full pocket ends the choice before any stock is read, as do a wish to sell or appraise and
    // holding item 51.
    if (sellIntent || appraiseIntent || me.n_item == me.m_item || Holds(me.item, kHungryHomer)) return {};
    if (shopNo < 0 || shopNo >= kItemShops) return {};
    const ItemStockRow& stock = ItemStockTable[std::size_t(shopNo)];
    const Param& boss = GetEnemy(kFinalBossEnemy).p;
    const TURN& turn = World().turn;
    const auto holds = [&me](int id) { return Holds(me.item, id); };
    // The id is checked against the table size before it indexes ItemEffectTable, and id 0 is
    // skipped as an empty slot.
    const bool holdsCrystal = std::any_of(me.item.begin(), me.item.end(), [](unsigned id) {
        return id > 0 && id < unsigned(kItemCount) && ItemEffectTable[id].kind == kItemEffectCrystal;
    });
    // Decides by id whether the customer has a use for an item; an id not named here is unwanted.
    // Most rules refuse a duplicate, but item 44 depends only on the player's rank being equal to
    // the player count. Items 29, 30, 31 and 39 are each wanted while one particular stat is below
    // that of the enemy read above.
    const auto wanted = [&](int id) {
        if (id == 1) return !holds(2) && !holds(1);
        if (In(id, {2, 17, 18, 20, 21})) return !holds(id);
        if (In(id, {8, 9, 10, 11, 12, 13, 24, 25})) return !holdsCrystal && !holds(id);
        if (id == 15) return !holds(id) && turn.story >= 2;
        if (id == 22) return !holds(id) && (me.p.status[5] == 1 || me.p.status[6] == 1);
        if (id == 29) return !holds(id) && me.p.atk < boss.atk;
        if (id == 30) return !holds(id) && me.p.def < boss.def;
        if (id == 31) return !holds(id) && me.p.spd < boss.spd;
        if (id == 39) return !holds(id) && me.p.mgc < boss.mgc;
        if (id == 44) return int(me.rank) == GetPlayerCount();
        if (id == 45) return !holds(id) && turn.event != 0;
        return false;
    };
    // Stock order is the priority: the first wanted entry that can be paid ends the search, even
    // if a later one is also wanted.
    for (std::size_t s = 0; s < stock.size(); ++s) {
        const int id = int(stock[s]) & kGoodsIdMask;
        if (id == 0 || !wanted(id)) continue;
        const int row = CpuPaymentRow(player, kGoodsItem, id);
        if (row >= 0) return {int(s), row};
    }
    // The fallback runs from the last entry to the first and considers only items 4 to 7. It does
    // not check whether one is already held, so repeats are possible while the pocket has room.
    for (int s = int(stock.size()) - 1; s >= 0; --s) {
        const int id = int(stock[std::size_t(s)]) & kGoodsIdMask;
        if (!In(id, {4, 5, 6, 7})) continue;
        const int row = CpuPaymentRow(player, kGoodsItem, id);
        if (row >= 0) return {s, row};
    }
    return {};
}

CpuPurchase CpuSelectFieldMagic(int shopNo, int player, bool sellIntent) {
    using namespace CpuPurchaseChoiceLocal;
    const PlayerParam& me = GetPlayerParam(player);
    const TURN& turn = World().turn;
    // Returning here when the pocket is full means the scan below never has to check for room.
    if (sellIntent || me.n_magic == me.m_magic || turn.map_size == 0 || Holds(me.item, kHungryHomer)) return {};
    if (shopNo < 0 || shopNo >= kMagicShops) return {};
    const auto holds = [&me](int id) { return Holds(me.magic, id); };
    // Every other player's stat (by which) is above the acting player's attack.
    const auto allAbove = [&me, player](int Param::*which) {
        for (int j = 0; j < Players(); ++j)
            if (j != player && !(GetPlayerParam(j).p.*which > me.p.atk)) return false;
        return true;
    };
    const auto wanted = [&](int id) {
        switch (id) {
        // These ids are wanted even when already held; the cases below refuse a spell when it or
        // one particular other spell is in the pocket.
        case 2: case 4: case 5: case 31: case 42: case 43: return true;
        case 1: return !holds(36) && !holds(1);
        case 3: return !holds(37) && !holds(3);
        case 6: return !holds(43) && !holds(6);
        case 36: return !holds(2) && !holds(36);
        case 37: return !holds(4) && !holds(37);
        case 38: return !holds(39) && !holds(38);
        case 39: return !holds(5) && !holds(39);
        case 40: return !holds(41) && !holds(40);
        case 41: return !holds(42) && !holds(41);
        case 16: return allAbove(&Param::atk);
        case 17: return allAbove(&Param::def);
        case 18: return allAbove(&Param::spd);
        case 20: return allAbove(&Param::mgc);
        default: return In(id, {7, 8, 9, 10, 11, 14, 15, 19, 21, 22, 23, 24, 26, 27, 28, 33, 34, 35}) && !holds(id);
        }
    };
    for (int s = 0; s < kMagicFieldStock; ++s) {
        const int id = int(MagicStockTable[std::size_t(shopNo)][std::size_t(s)]) & kGoodsIdMask;
        if (id == 0 || !wanted(id)) continue;
        if ((id >= 1 && id <= 6) || (id >= 36 && id <= 43)) {
            // The attack spells are not worth it against more than one rival whose magic outdoes
            // the player's attack (counted from player 1 upward).
            int rivals = 1;
            for (int j = 1; j < Players(); ++j)
                if (j != player && GetPlayerParam(j).p.mgc > me.p.atk) ++rivals;
            // The count starts at 1, so one stronger rival makes 2 and the spell is still
            // considered, while a second makes 3 and the spell is skipped.
            if (rivals > 2) continue;
        }
        // Field magic is bought with cash alone, so the row is always 0 and a card is never
        // considered.
        if (me.p.money >= Price(kGoodsMagic, id, kCashPrice)) return {s, 0};
    }
    return {};
}

// Entries are ranked by list price for every job, but whether the best one is accepted depends on
// the job: job 2 wants more power than the held magic, the others a higher list price. Failing
// that, the held magic itself may be bought again if its uses and the money allow it.
CpuPurchase CpuSelectAttackMagic(int shopNo, int player, bool sellIntent, int payer) {
    using namespace CpuPurchaseChoiceLocal;
    if (sellIntent || shopNo < 0 || shopNo >= kMagicShops) return {};
    Entries<kMagicBattleStock> entries;
    for (std::size_t s = 0; s < entries.codes.size(); ++s)
        entries.codes[s] = int(MagicStockTable[std::size_t(shopNo)][kMagicFirstAttack + s]);
    const Param& me = GetPlayerParam(player).p;
    const int held = int(me.m_atk);
    const auto listPrice = [](const Entries<kMagicBattleStock>& e, std::size_t s) { return Price(e.Category(s), e.Id(s), kListPrice); };
    const auto better = [&listPrice](const Entries<kMagicBattleStock>& e, std::size_t s, int best) {
        // Using >= lets the later of two equally priced entries win, and lets a payable entry with
        // list price 0 become the best.
        return listPrice(e, s) >= (best < 0 ? 0 : listPrice(e, std::size_t(best)));
    };
    const auto accept = [&](const Entries<kMagicBattleStock>& e, std::size_t s) {
        const int id = e.Id(s);
        if (int(me.type) == kPowerJob ? Power(kGoodsAttackMagic, id) > Power(kGoodsAttackMagic, held)
                                      : listPrice(e, s) > Price(kGoodsAttackMagic, held, kListPrice))
            return true;
        // A job number beyond the table gets 0 uses, which rules out a repeat purchase instead of
        // reading past the array.
        const int uses = me.type < kAttackMagicUses.size() ? kAttackMagicUses[me.type] : 0;
        // With a limit of 30 and 5 uses left, 5 + 9 is 14 and passes; with a limit of 10, one
        // remaining use already makes 10 and is refused.
        if (id != held || me.m_atk_n + kRepeatUses >= uses) return false;
        const std::int64_t price = Price(kGoodsAttackMagic, id, payer != 0 ? kCardPrice : kCashPrice);
        // The price is held in 64 bits so that tripling it cannot overflow. At a price of 1000 the
        // customer needs 3000 in money.
        return me.money >= kRepeatPriceFactor * price;
    };
    return BestOf(entries, player, better, accept);
}

// Unlike attack magic there is no repeat purchase: the held magic's price is not above itself, so
// accept refuses it and BestOf moves on to the next entry.
CpuPurchase CpuSelectDefenceMagic(int shopNo, int player, bool sellIntent) {
    using namespace CpuPurchaseChoiceLocal;
    if (sellIntent || shopNo < 0 || shopNo >= kMagicShops) return {};
    Entries<kMagicBattleStock> entries;
    for (std::size_t s = 0; s < entries.codes.size(); ++s)
        entries.codes[s] = int(MagicStockTable[std::size_t(shopNo)][kMagicFirstDefence + s]);
    const int held = int(GetPlayerParam(player).p.m_def);
    const auto listPrice = [](const Entries<kMagicBattleStock>& e, std::size_t s) { return Price(e.Category(s), e.Id(s), kListPrice); };
    const auto better = [&listPrice](const Entries<kMagicBattleStock>& e, std::size_t s, int best) {
        // The strict comparison keeps the earlier of two equally priced entries and never picks
        // one with list price 0.
        return listPrice(e, s) > (best < 0 ? 0 : listPrice(e, std::size_t(best)));
    };
    const auto accept = [&listPrice, held](const Entries<kMagicBattleStock>& e, std::size_t s) {
        return Price(kGoodsDefenceMagic, held, kListPrice) < listPrice(e, s);
    };
    return BestOf(entries, player, better, accept);
}

} // namespace Shop
