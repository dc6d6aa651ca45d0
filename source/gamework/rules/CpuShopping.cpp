/*
 * Decides whether a computer player should make for a shop, and for equipment and battle magic
 * which continent's shop. Funds adds half the list price of what IsSellableItem and
 * IsSellableMagic would part with to the cash in hand. ChooseArmsShop and ChooseMagicShop price
 * the upgrades of a continent and leave the search to ChooseShop. TestItemShop and TestMagicShop
 * instead weigh funds, free slots and the number of wanted goods on the current continent. The
 * shopper's state comes in through the CpuShopperView, and nothing is kept between calls.
 */
#include "gamework/rules/CpuShopping.h"

#include "gamework/rules/ArmorTable.h"
#include "gamework/rules/AttackMagicTable.h"
#include "gamework/rules/DefenceMagicTable.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ItemEffectTable.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "gamework/rules/ShieldTable.h"
#include "gamework/rules/WeaponTable.h"
#include "shop/rules/ShopStockTables.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <initializer_list>

namespace GameWork {

namespace RulesCpuShoppingLocal {

// Bits that may be combined in the flags argument of EvalHoldings.
constexpr int kItemsFlag = 1;
constexpr int kMagicFlag = 2;
constexpr int kGoalArms = 7;
constexpr int kGoalBattleMagic = 8;
// The battle-magic job that values attack magic by its power rather than its price.
constexpr int kPowerJob = 2;
// Funds below these limits refuse the visit, so exactly 3001 or 10001 is enough.
constexpr int kItemShopFunds = 3001;
constexpr int kMagicShopFunds = 10001;
constexpr int kEnoughWanted = 4;
constexpr int kEnoughFreeSlots = 4;
constexpr int kMostMovers = 3;
constexpr int kMagicMedsMoney = 99999;

bool In(int id, std::initializer_list<int> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

template <std::size_t N> int Count(const std::array<int, N>& slots, int id) {
    return int(std::count(slots.begin(), slots.end(), id));
}

int ItemPrice(int id) {
    // Id 0 is an empty slot and is worth nothing; the bounds also keep an unknown id from indexing
    // past the table.
    return id > 0 && id < kItemCount ? ItemTable[std::size_t(id)].price : 0;
}

int MagicPrice(int id) {
    return id > 0 && id < kMagicCount ? MagicTable[std::size_t(id)].price : 0;
}

// Strength and list price of worn or stocked equipment and battle magic; 0 for an unknown id.
int Strength(int category, int id) {
    // Must come before the casts to size_t below, which would turn a negative id into a huge
    // index.
    if (id < 0) return 0;
    switch (category) {
    case kGoodsWeapon: return id < kWeaponCount ? WeaponTable[std::size_t(id)].attack : 0;
    case kGoodsArmor: return id < kArmorCount ? ArmorTable[std::size_t(id)].defence : 0;
    case kGoodsShield: return id < kShieldCount ? ShieldTable[std::size_t(id)].strength : 0;
    case kGoodsAttackMagic: return id < kAttackMagicCount ? AttackMagicTable[std::size_t(id)].power : 0;
    // Defence magic ends up here too, with strength 0, so it has to be compared by Price.
    default: return 0;
    }
}

int Price(int category, int id) {
    if (id < 0) return 0;
    switch (category) {
    case kGoodsWeapon: return id < kWeaponCount ? WeaponTable[std::size_t(id)].price : 0;
    case kGoodsArmor: return id < kArmorCount ? ArmorTable[std::size_t(id)].price : 0;
    case kGoodsShield: return id < kShieldCount ? ShieldTable[std::size_t(id)].price : 0;
    case kGoodsAttackMagic: return id < kAttackMagicCount ? AttackMagicTable[std::size_t(id)].price : 0;
    case kGoodsDefenceMagic: return id < kDefenceMagicCount ? DefenceMagicTable[std::size_t(id)].price : 0;
    default: return 0;
    }
}

std::int64_t Funds(const CpuShopperView& v, bool withSavings) {
    // The sum is made in 64 bits so that money plus holdings cannot overflow. Debt counts against
    // the holdings: money of -500 with goods listed at 4000 gives 1500.
    std::int64_t funds = std::int64_t(v.money) + EvalHoldings(v, kItemsFlag | kMagicFlag, 0);
    // Savings count only for a caller that asks for them and a shopper that holds its own card.
    if (withSavings && v.holdsOwnCard) funds += v.savings;
    return funds;
}

// The continent-by-continent search of the equipment and battle-magic tests: upgrade gives the
// price of what continent c offers (-1 nothing better).
template <class Upgrade> int ChooseShop(const CpuShopperView& v, int goal, Upgrade upgrade) {
    int status = -1;
    const std::int64_t funds = Funds(v, true);
    // Goes from the highest open continent downwards, so the first affordable and accepted offer
    // is the one furthest along.
    for (int c = v.openContinents - 1; c >= 0; --c) {
        const std::int64_t cost = upgrade(c);
        if (cost < 0) continue;
        if (cost <= funds) {
            // The answer of continentChoice is used only as a veto: -1 refuses, and anything else
            // returns c, not r. Without a callback the continent is accepted.
            const int r = v.continentChoice ? v.continentChoice(goal, c) : c;
            if (r != -1) return c;
            status = -2;
        } else {
            // Each failure overwrites the last, so the status tells of the lowest continent that
            // had an upgrade: -3 too dear, -2 affordable but refused, -1 no upgrade anywhere. With
            // funds of 5000, an offer of 9000 on continent 2 sets -3, and a refused one of 4000 on
            // continent 1 then leaves -2.
            status = -3;
        }
    }
    return status;
}

} // namespace RulesCpuShoppingLocal

int RankAmong(const std::vector<int>& values, int index) {
    // An index outside the list is ranked first rather than rejected.
    if (index < 0 || index >= int(values.size())) return 1;
    const int mine = values[std::size_t(index)];
    int rank = 1;
    // Only strictly greater values push the rank down, so equals share the better place: in {5, 9,
    // 9} both nines rank 1 and the five ranks 3.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (int(i) != index && values[i] > mine) ++rank;
    return rank;
}

bool IsSellableItem(const CpuShopperView& v, int slot) {
    using RulesCpuShoppingLocal::In;
    if (slot < 0 || slot >= CpuShopperView::kSlots) return false;
    const int id = v.items[std::size_t(slot)];
    // Every copy of a pair passes this test, not just the spare one, so EvalHoldings counts the
    // price of both.
    const bool twice = RulesCpuShoppingLocal::Count(v.items, id) >= 2;
    const bool noMap = v.mapSize == 0;
    const bool debt = v.money < 0;
    // Item 1 is spare when an item 2 is held, for job 1, or when there is a second copy.
    // CountWantedItems likewise does not want it while an item 2 is held.
    if (id == 1) return RulesCpuShoppingLocal::Count(v.items, 2) > 0 || v.job == 1 || twice;
    if (In(id, {21, 22})) return RulesCpuShoppingLocal::Count(v.items, 47) > 0 || twice;
    if (id == kItemMagicMeds) return v.money > RulesCpuShoppingLocal::kMagicMedsMoney;
    // Item 44 is held back only by the player in last place, the same one for whom
    // CountWantedItems wants it.
    if (id == 44) return v.rank != v.playerCount;
    if (id == 45) return v.turnEvent == 0 || twice;
    if (In(id, {2, 15, 16, 29, 30, 31, 36, 39, 47})) return twice;
    if (id == 17) return noMap || twice;
    if (In(id, {41, 49})) return noMap || twice || debt;
    if (In(id, {14, 55, 56, 57, 58, 59})) return noMap || debt;
    if (In(id, {19, 24, 25})) return noMap;
    // These go without any condition; an id named nowhere in this function is kept.
    return In(id, {23, 28, 32, 34, 35, 37, 40, 42, 50, 54});
}

bool IsSellableMagic(const CpuShopperView& v, int slot) {
    using RulesCpuShoppingLocal::In;
    if (slot < 0 || slot >= CpuShopperView::kSlots) return false;
    const int id = v.magic[std::size_t(slot)];
    const bool twice = RulesCpuShoppingLocal::Count(v.magic, id) >= 2;
    const bool noMap = v.mapSize == 0;
    const bool debt = v.money < 0;
    // Sellable only when the player's mgc is strictly below that of all the others; one tie keeps
    // the spell. With an empty othersMgc the test is true.
    if (In(id, {1, 3, 36, 37, 38, 39, 40}))
        return std::all_of(v.othersMgc.begin(), v.othersMgc.end(), [&v](int m) { return v.mgc < m; });
    if (id == 33) return v.rank == 1;
    if (In(id, {35, 45})) return v.rank == 1 || noMap || debt;
    if (In(id, {2, 4, 5, 6, 26, 27, 28, 34, 41, 42, 43, 44, 46, 47, 48})) return noMap || debt;
    if (id == 24) return noMap || debt || twice;
    if (In(id, {7, 8, 12, 13, 15, 16, 17, 18, 20})) return twice;
    return In(id, {25, 29, 30, 32});
}

// Works in two ways: with first at 0 it returns the resale value of the sellable holdings,
// otherwise the index of the first sellable slot or -1. Items are searched before magic, and the
// index does not say which list it belongs to, so a caller that needs to know should set a single
// flag.
int EvalHoldings(const CpuShopperView& v, int flags, int first) {
    std::int64_t total = 0;
    if ((flags & RulesCpuShoppingLocal::kItemsFlag) != 0)
        for (int s = 0; s < CpuShopperView::kSlots; ++s)
            if (IsSellableItem(v, s)) {
                if (first != 0) return s;
                total += RulesCpuShoppingLocal::ItemPrice(v.items[std::size_t(s)]);
            }
    if ((flags & RulesCpuShoppingLocal::kMagicFlag) != 0)
        for (int s = 0; s < CpuShopperView::kSlots; ++s)
            if (IsSellableMagic(v, s)) {
                if (first != 0) return s;
                total += RulesCpuShoppingLocal::MagicPrice(v.magic[std::size_t(s)]);
            }
    if (first != 0) return -1;
    // Halves the sum rather than each price, so 15 and 25 give 20 and not 7 + 12 = 19. The cap is
    // applied before narrowing to int.
    return int(std::min<std::int64_t>(total / 2, INT_MAX));
}

int ChooseArmsShop(const CpuShopperView& v) {
    return RulesCpuShoppingLocal::ChooseShop(v, RulesCpuShoppingLocal::kGoalArms, [&v](int c) -> std::int64_t {
        // There may be more open continents than shops in the table; the excess counts as offering
        // nothing.
        if (c >= Shop::kArmsShops) return -1;
        const int worn[3] = {v.weapon, v.armor, v.shield};
        const int categories[3] = {kGoodsWeapon, kGoodsArmor, kGoodsShield};
        std::int64_t cost = 0;
        bool any = false;
        for (int k = 0; k < 3; ++k) {
            const int wornStrength = RulesCpuShoppingLocal::Strength(categories[k], worn[k]);
            // Takes the first stock entry that beats the worn piece, not the strongest or the
            // cheapest. With a worn strength of 20 and stock of 15, 25 and 40 in that order, the
            // price of the 25 is added, so the order of the table matters.
            for (const std::uint32_t code : Shop::ArmsStockTable[std::size_t(c)]) {
                const int category = int(code) & kGoodsCategoryMask;
                const int id = int(code) & kGoodsIdMask;
                // The category has to match because the stock mixes the kinds; id 0 marks an empty
                // entry.
                if (category != categories[k] || id == 0) continue;
                if (RulesCpuShoppingLocal::Strength(category, id) > wornStrength) {
                    cost += RulesCpuShoppingLocal::Price(category, id);
                    any = true;
                    break;
                }
            }
        }
        // The cost covers one upgrade for each kind that has one, and ChooseShop needs funds for
        // the whole sum. The flag keeps an upgrade priced 0 apart from no upgrade, which a cost of
        // 0 alone could not do.
        return any ? cost : -1;
    });
}

int ChooseMagicShop(const CpuShopperView& v) {
    return RulesCpuShoppingLocal::ChooseShop(v, RulesCpuShoppingLocal::kGoalBattleMagic, [&v](int c) -> std::int64_t {
        if (c >= Shop::kMagicShops) return -1;
        const bool byPower = v.job == RulesCpuShoppingLocal::kPowerJob;
        // Decides only whether an attack spell is better than the current one; the cost added
        // below is its list price for every job.
        const auto worth = [byPower](int id) {
            return byPower ? RulesCpuShoppingLocal::Strength(kGoodsAttackMagic, id) : RulesCpuShoppingLocal::Price(kGoodsAttackMagic, id);
        };
        std::int64_t cost = 0;
        bool attack = false;
        bool defence = false;
        for (int e = Shop::kMagicFirstAttack; e < Shop::kMagicStock; ++e) {
            const int code = int(Shop::MagicStockTable[std::size_t(c)][std::size_t(e)]);
            const int category = code & kGoodsCategoryMask;
            const int id = code & kGoodsIdMask;
            if (id == 0) continue;
            // The flags let just the first better spell of each kind count, so at most two prices
            // are added up.
            if (!attack && category == kGoodsAttackMagic && worth(id) > worth(v.attackMagic)) {
                attack = true;
                cost += RulesCpuShoppingLocal::Price(category, id);
            } else if (!defence && category == kGoodsDefenceMagic &&
                       RulesCpuShoppingLocal::Price(category, id) > RulesCpuShoppingLocal::Price(kGoodsDefenceMagic, v.defenceMagic)) {
                defence = true;
                cost += RulesCpuShoppingLocal::Price(category, id);
            }
        }
        return attack || defence ? cost : -1;
    });
}

int CountWantedItems(const CpuShopperView& v) {
    using RulesCpuShoppingLocal::In;
    // Off the range of shops nothing is wanted, which makes TestItemShop refuse the visit.
    if (v.continent < 0 || v.continent >= Shop::kItemShops) return 0;
    const auto holds = [&v](int id) { return RulesCpuShoppingLocal::Count(v.items, id) > 0; };
    // One held crystal of any sort is enough to make the items 8 to 13, 24 and 25 unwanted.
    const bool holdsCrystal = std::any_of(v.items.begin(), v.items.end(), [](int id) {
        return id > 0 && id < kItemCount && ItemEffectTable[std::size_t(id)].kind == kItemEffectCrystal;
    });
    int n = 0;
    for (const std::uint32_t code : Shop::ItemStockTable[std::size_t(v.continent)]) {
        // Strips the category bits, leaving the plain id that the rules below compare.
        const int id = int(code) & kGoodsIdMask;
        bool wanted = false;
        if (id == 1)
            wanted = !holds(1) && !holds(2);
        else if (In(id, {2, 17, 18, 20, 21}))
            wanted = !holds(id);
        else if (id == 22)
            wanted = !holds(id) && (v.status5 == 1 || v.status6 == 1);
        else if (id == 15)
            wanted = !holds(id) && v.story > 1;
        else if (id == 45)
            wanted = !holds(id) && v.turnEvent != 0;
        else if (id == 29)
            wanted = !holds(id) && v.atk < v.bossAtk;
        else if (id == 30)
            wanted = !holds(id) && v.def < v.bossDef;
        else if (id == 31)
            wanted = !holds(id) && v.spd < v.bossSpd;
        else if (id == 39)
            wanted = !holds(id) && v.mgc < v.bossMgc;
        else if (In(id, {8, 9, 10, 11, 12, 13, 24, 25}))
            wanted = !holdsCrystal && !holds(id);
        else if (id == 44)
            wanted = v.rank == v.playerCount;
        else if (In(id, {4, 5, 6, 7}))
            wanted = true;
        // Counts stock entries, not copies to buy: items 4 to 7 add one each however many are
        // already held.
        if (wanted) ++n;
    }
    return n;
}

int CountWantedMagic(const CpuShopperView& v) {
    using RulesCpuShoppingLocal::In;
    if (v.continent < 0 || v.continent >= Shop::kMagicShops) return 0;
    const auto holds = [&v](int id) { return RulesCpuShoppingLocal::Count(v.magic, id) > 0; };
    // The next stage of each attack spell the player would rather keep than buy the lower one.
    const auto nextStage = [](int id) {
        // Looks a single step ahead. Spell 1 is unwanted while 1 or 36 is held, but holding 2
        // alone does not rule it out, although 2 is the stage after 36.
        switch (id) {
        case 1: return 36;
        case 3: return 37;
        case 36: return 2;
        case 37: return 4;
        case 38: return 39;
        case 39: return 5;
        case 40: return 41;
        case 41: return 42;
        case 6: return 43;
        default: return -1;
        }
    };
    int n = 0;
    // Only the field-magic part of the stock is counted; the battle spells are the business of
    // ChooseMagicShop.
    for (int e = 0; e < Shop::kMagicFieldStock; ++e) {
        const int id = int(Shop::MagicStockTable[std::size_t(v.continent)][std::size_t(e)]) & kGoodsIdMask;
        bool wanted = false;
        // Comes first, so a spell with a next stage is judged here alone and needs a magic rank of
        // 1 or 2. Spells at the end of a chain, such as 2 or 42, go to the list below and are
        // wanted even when held.
        if (nextStage(id) >= 0)
            wanted = !holds(id) && !holds(nextStage(id)) && (v.rankByMagic == 1 || v.rankByMagic == 2);
        else if (In(id, {2, 4, 5, 31, 42, 43}))
            wanted = true;
        else if (id == 16)
            wanted = v.rankByAttack == v.playerCount;
        else if (id == 17)
            wanted = v.rankByDefence == v.playerCount;
        else if (id == 18)
            wanted = v.rankBySpeed == v.playerCount;
        else if (id == 20)
            wanted = v.rankByMagic == v.playerCount;
        else if (In(id, {7, 8, 9, 10, 11, 14, 15, 19, 21, 22, 23, 24, 26, 27, 28, 33, 34, 35}))
            wanted = !holds(id);
        if (wanted) ++n;
    }
    return n;
}

int TestItemShop(const CpuShopperView& v) {
    // Returns 0 for a worthwhile visit and -1 for none. Savings are left out here, unlike in
    // ChooseShop: money of 1000 with sellable goods listed at 4002 just reaches 3001.
    if (RulesCpuShoppingLocal::Funds(v, false) < RulesCpuShoppingLocal::kItemShopFunds) return -1;
    // Counts held items whose effect is a spinner or a crystal; three still allow a visit, four do
    // not.
    const int movers = int(std::count_if(v.items.begin(), v.items.end(), [](int id) {
        if (id <= 0 || id >= kItemCount) return false;
        const int kind = ItemEffectTable[std::size_t(id)].kind;
        return kind == kItemEffectSpinner || kind == kItemEffectCrystal;
    }));
    if (movers > RulesCpuShoppingLocal::kMostMovers) return -1;
    const int n = CountWantedItems(v);
    // Four slots must be free as things stand; the room that selling goods would make is not
    // counted.
    if (v.itemMax - v.itemCount < RulesCpuShoppingLocal::kEnoughFreeSlots) return -1;
    return n < RulesCpuShoppingLocal::kEnoughWanted ? -1 : 0;
}

int TestMagicShop(const CpuShopperView& v) {
    // With a map size of 0 the magic shop is refused before funds or stock are looked at.
    if (v.mapSize == 0) return -1;
    if (RulesCpuShoppingLocal::Funds(v, false) < RulesCpuShoppingLocal::kMagicShopFunds) return -1;
    const int n = CountWantedMagic(v);
    if (v.magicMax - v.magicCount < RulesCpuShoppingLocal::kEnoughFreeSlots) return -1;
    // Four wanted spells are the least that justify the trip; three still give -1.
    return n < RulesCpuShoppingLocal::kEnoughWanted ? -1 : 0;
}

} // namespace GameWork
