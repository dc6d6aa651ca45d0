/*
 * Decides the outcomes of a village visit from plain values: pictures, development, events, prices
 * and the computer player's moves. Nothing here keeps state or touches the world records. Random
 * numbers arrive as an argument or through a callback, so the caller controls the generator, and
 * the order and number of callback calls are part of each rule.
 */
#include "gamework/rules/VillageRules.h"

#include <algorithm>

namespace GameWork::VillageRules {

namespace VillageRulesLocal {

constexpr int kSeasons = 4;
// Amounts are worked out in 64 bits and then cut to this limit, which fits an int, so doubling or
// tripling a large value cannot overflow.
constexpr std::int64_t kLimit = 999999999;
constexpr int kCity = 2;
constexpr unsigned kMaxOwner = 4;

int Clamp(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, -kLimit, kLimit));
}

} // namespace VillageRulesLocal

int BackgroundNo(int village, int lv, int season) {
    int part = season;
    // These villages keep their winter (26-31) or summer (43-47) picture all year.
    if (village == 26 || village == 27 || village == 28 || village == 30 || village == 31)
        part = 3;
    else if (village >= 43 && village <= 47)
        part = 1;
    // Level 1 in season 2 gives 4 * 1 + 2 = 6; a village fixed to winter gives 11 at level 2 in
    // any season.
    return VillageRulesLocal::kSeasons * lv + part;
}

Development Develop(const Development& now) {
    Development after;
    after.lv = now.lv + 1;
    after.income = VillageRulesLocal::Clamp(std::int64_t(now.income) * 2);
    after.next =
        after.lv == VillageRulesLocal::kCity ? 0 : VillageRulesLocal::Clamp(std::int64_t(now.next) * 3);
    return after;
}

bool CpuDonates(int money, int next) {
    // The comparison is strict: with a price of 50, money of 100 is not enough and 101 is.
    return std::int64_t(money) > 2 * std::int64_t(next);
}

int CpuSwappedTreasure(int waiting, const std::function<int(int)>& heldCount) {
    int chosen = waiting;
    // The loop has no early exit, so the last missing treasure wins: a player lacking both 30 and
    // 26 gets 26.
    for (const int treasure : {29, 30, 26, 28})
        if (heldCount(treasure) == 0) chosen = treasure;
    return chosen;
}

OwnEvent OwnEventOf(int d, unsigned flg, int lv, bool weary) {
    // Weariness is required for the whole range; the girl's bit only widens it from 0-1 to 0-5.
    if (d <= 5) return (d <= 1 || (flg & kGirlBits[3])) && weary ? OwnEvent::Rest : OwnEvent::None;
    if (d == 6) return OwnEvent::Parcel;
    if (d <= 12)
        return lv == VillageRulesLocal::kCity && (d <= 8 || (flg & kGirlBits[2])) ? OwnEvent::Repair
                                                                                  : OwnEvent::None;
    if (d == 13) return OwnEvent::Granddaughter;
    return OwnEvent::None;
}

int ParcelReward(int week) {
    return VillageRulesLocal::Clamp(std::int64_t(week) * 5000);
}

bool HasParcelDestination(int current, const std::vector<unsigned>& owners) {
    for (std::size_t v = 0; v < owners.size(); ++v)
        if (int(v) != current && owners[v] <= VillageRulesLocal::kMaxOwner) return true;
    return false;
}

int ParcelDestination(int current, const std::vector<unsigned>& owners,
                      const std::function<std::uint32_t()>& draw) {
    const std::uint32_t count = std::uint32_t(owners.size());
    // Without a fitting village this would never end, and an empty list would make the modulo
    // divide by zero, hence the need for HasParcelDestination first.
    for (;;) {
        const int v = int(draw() % count);
        if (v != current && owners[std::size_t(v)] <= VillageRulesLocal::kMaxOwner) return v;
    }
}

VisitorEvent VisitorEventOf(int d, unsigned flg) {
    if (d <= 2) return d == 0 || (flg & kGirlBits[1]) ? VisitorEvent::Sale : VisitorEvent::None;
    if (d <= 5) return d == 3 || (flg & kGirlBits[2]) ? VisitorEvent::Chase : VisitorEvent::None;
    return VisitorEvent::None;
}

int SalePrice(int income) {
    return VillageRulesLocal::Clamp(std::int64_t(income) * 10);
}

const ChaseStatus& ChaseStatusOf(int e) {
    static constexpr std::array<ChaseStatus, 5> kRows{{
        {-100, 255, -100, 8, 1, 0, 4624},
        {-100, 50, 255, 3, 4, 3, 4625},
        {200, 50, 50, 2, 5, 3, 4626},
        {255, 50, -150, 22, 4, 3, 4627},
        {200, 200, 200, 28, 2, 0, 4628},
    }};
    // Over draws 0-9 the rows come up 3, 2, 3, 1 and 1 times.
    const int row = e <= 2 ? 0 : e <= 4 ? 1 : e <= 7 ? 2 : e == 8 ? 3 : 4;
    return kRows[std::size_t(row)];
}

bool CpuRaidBiasTurns(unsigned com, unsigned rank, const std::function<std::uint32_t()>& draw) {
    // A com of 1 still uses up a draw but never turns the hand here, since every remainder is 0; a
    // com of 4 turns it on three remainders of four.
    if (com != 0 && draw() % com != 0) return true;
    return draw() % 10 < rank;
}

CpuVisitorChoice CpuChooseAction(const CpuVisitorView& view) {
    CpuVisitorChoice out;
    // The leave option moves from 1 to 2 when the visitor carries items.
    const int leave = view.itemCount != 0 ? 2 : 1;
    if (view.status28 != 0) {
        out.choice = leave;
        return out;
    }
    if (view.lv == VillageRulesLocal::kCity && view.sealed == 0) {
        const auto first = [&view](auto matches) {
            for (unsigned k = 0; k < view.itemCount && k < view.items.size(); ++k)
                if (matches(int(view.items[k]))) return int(k);
            return -1;
        };
        // Slot order decides between these two items; the gag gift is looked for only when neither
        // is held.
        int slot = first([](int id) { return id == kCharmPotion || id == kHoneytrap; });
        if (slot < 0) slot = first([](int id) { return id == kGagGift; });
        if (slot >= 0) {
            out.choice = 1;
            out.itemSlot = slot;
            return out;
        }
    }
    // Last by rank and in debt, yet worth more than 1000 overall: money -500 with total 1600 gives
    // 1100 and counts.
    const bool desperate =
        int(view.rank) == view.playerCount && view.money < 0 && std::int64_t(view.money) + view.total > 1000;
    // In week 5 the total must exceed 4000 to choose the raid without being desperate.
    if (desperate || std::int64_t(view.total) > std::int64_t(view.week) * 800) {
        out.choice = 0;
        return out;
    }
    out.choice = leave;
    return out;
}

std::vector<std::pair<int, int>> CpuItemKeys(int index) {
    std::vector<std::pair<int, int>> keys;
    if (index < 0) return keys;
    // Odd slots sit in the second column, and each row holds two slots. Index 5 gives (8, 10),
    // then (2, 10) twice, then (16, 20).
    if (index % 2 == 1) keys.emplace_back(8, 10);
    for (int row = 0; row < index / 2; ++row)
        keys.emplace_back(2, 10);
    keys.emplace_back(16, 20);
    return keys;
}

} // namespace GameWork::VillageRules
