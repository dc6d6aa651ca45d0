/*
 * Decides what the inn, castle and church charge, cure, award and offer, and which panel row a
 * computer player takes. The status slots are the shared data: Counts says which ailments are
 * treatable, and the counting, the cure choice and the castle's panel choice build on it.
 * CpuCureChoice gives a row that CureRowClear can take, and ChurchCpuPanelPlan receives that
 * choice as an argument, so it must be made first. No money is taken here; only the two clearing
 * functions change anything, and that is the status slots.
 */
#include "shop/rules/TempleRules.h"

#include <algorithm>

namespace Shop {

namespace TempleRulesLocal {

// Indices into the status slots. The statusIndex column of CureTable repeats these numbers, so the
// two must be kept in step.
constexpr int kFear = 2;
constexpr int kSoreFeet = 3;
constexpr int kCursed = 5;
constexpr int kPossessed = 6;
constexpr int kSealed = 7;
constexpr int kPoisoned = 8;
// Not an ailment and not curable here; when set, it makes both panel choices leave before anything
// else is considered.
constexpr int kNoShops = 28;
// A curse or possession of this value is lifted by no cure.
constexpr int kLasting = 2;
// Half of kAllLimit. The two limits match the price of CureTable's last row with and without the
// halving, so they must follow any change of that price.
constexpr int kHalvingTreasure18Limit = 1250;
constexpr int kAllLimit = 2500;
constexpr int kWeaponCategory = 512;
constexpr int kArmorCategory = 768;
constexpr int kShieldCategory = 1024;

bool Counts(const StatusSlots& status, int slot) {
    const int value = status[std::size_t(slot)];
    // For these two slots 1 counts and 2 does not; in the other slots any non-zero value counts.
    if (slot == kCursed || slot == kPossessed) return value != 0 && value != kLasting;
    return value != 0;
}

} // namespace TempleRulesLocal

std::array<int, kInnRestSteps> InnRestSteps(int hp, int maxHp) {
    std::array<int, kInnRestSteps> steps{};
    float shown = float(hp);
    const float step = (float(maxHp) - float(hp)) / float(kInnRestSteps);
    for (int k = 0; k < kInnRestSteps; ++k) {
        shown += step;
        // The fraction stays in the running value and only the stored step is cut to a whole
        // number, so rounding does not build up over the rest.
        steps[std::size_t(k)] = int(shown);
    }
    // Added-up float steps may end just under the maximum and be cut one point short, so the last
    // step is set exactly.
    steps.back() = maxHp;
    return steps;
}

bool InnCpuStays(int money, int healWish) {
    return money >= kInnFee && healWish != 0;
}

int AilmentCount(const StatusSlots& status) {
    using namespace TempleRulesLocal;
    int count = 0;
    for (const int slot : {kFear, kSoreFeet, kSealed, kPoisoned, kPossessed, kCursed})
        if (Counts(status, slot)) ++count;
    return count;
}

void CureAll(StatusSlots& status) {
    using namespace TempleRulesLocal;
    for (const int slot : {kFear, kSoreFeet, kSealed, kPoisoned}) status[std::size_t(slot)] = 0;
    // Only a value of 1 is cleared, which leaves a lasting 2 in place.
    for (const int slot : {kPossessed, kCursed})
        if (status[std::size_t(slot)] == 1) status[std::size_t(slot)] = 0;
}

int CastlePrize(int week) {
    return week * 2000;
}

int CastleNameFee(int week) {
    return week * 1000;
}

bool CastlePrizeDue(int weekEvent, const std::array<unsigned int, 16>& held, unsigned int count, unsigned int goodsId,
                    int num) {
    if (weekEvent == 7) return true;
    if (weekEvent != 6) return false;
    // The count is capped at the array's 16 entries so that the search cannot run past its end.
    const auto end = held.begin() + std::min<std::size_t>(count, held.size());
    return std::count(held.begin(), end, goodsId) >= num;
}

CpuPanel CastleCpuCommand(const StatusSlots& status, int tripFunds, int tripContinent, int leaveIndex) {
    // The order sets the priority: a blocked player leaves, then ailments come before a trip. The
    // flag is true only for the trip.
    if (status[TempleRulesLocal::kNoShops] != 0) return {leaveIndex, false};
    if (AilmentCount(status) > 0) return {1, false};
    if (tripFunds != 0 && tripContinent != -1) return {2, true};
    return {leaveIndex, false};
}

// Rows before the last rise in price, which CpuCureChoice relies on to try the cheapest first. The
// last row has slot -1 and must not be used as an index, so it is handled apart.
const std::array<CureRow, kCureRows> CureTable{{{1165, 2, 18, 100},
                                                {1167, 3, 17, 400},
                                                {1170, 7, 19, 800},
                                                {1166, 8, 34, 1000},
                                                {1169, 6, 14, 1200},
                                                {1168, 5, 12, 1500},
                                                {1171, -1, 21, 2500}}};

bool CureRowCounts(const StatusSlots& status, int row) {
    if (row < 0 || row >= kCureRows) return false;
    if (row == kCureAll) return AilmentCount(status) > 0;
    return TempleRulesLocal::Counts(status, CureTable[std::size_t(row)].statusIndex);
}

int CurePrice(int row, int treasure18) {
    if (row < 0 || row >= kCureRows) return 0;
    const int price = CureTable[std::size_t(row)].price;
    return treasure18 != 0 ? price / 2 : price;
}

int CpuCureChoice(const StatusSlots& status, int money, int treasure18) {
    int sum = 0;
    for (int row = 0; row < kCureAll; ++row)
        if (CureRowCounts(status, row)) sum += CurePrice(row, treasure18);
    const int limit = treasure18 != 0 ? TempleRulesLocal::kHalvingTreasure18Limit : TempleRulesLocal::kAllLimit;
    // Curing rows 4 and 5 singly costs 1200 + 1500 = 2700, so with 2500 in hand the full cure is
    // chosen. With 2000 the loop below takes row 4, the first one affordable.
    if (sum >= limit && money >= limit) return kCureAll;
    for (int row = 0; row < kCureAll; ++row)
        if (CureRowCounts(status, row) && money >= CurePrice(row, treasure18)) return row;
    return -1;
}

void CureRowClear(StatusSlots& status, int row) {
    if (row == kCureAll) {
        CureAll(status);
        return;
    }
    // A single row is zeroed whatever its value, so check the row with CureRowCounts beforehand.
    if (row >= 0 && row < kCureAll) status[std::size_t(CureTable[std::size_t(row)].statusIndex)] = 0;
}

CpuPanel ChurchCpuPanelPlan(const StatusSlots& status, int churchContinent, int story, int revivalContinent,
                            int cureChoice, int tripFunds, int tripContinent, int continent, int leaveIndex) {
    if (status[TempleRulesLocal::kNoShops] != 0) return {leaveIndex, false};
    if (churchContinent == story - 1 && churchContinent != revivalContinent) return {0, false};
    if (cureChoice != -1) return {1, false};
    // Unlike at the castle, a trip to the present continent is ruled out.
    if (tripFunds != 0 && tripContinent != -1 && tripContinent != continent) return {2, true};
    return {leaveIndex, false};
}

bool IsCursedPiece(int category, unsigned int id) {
    using namespace TempleRulesLocal;
    switch (category) {
    case kWeaponCategory: return id == 37 || id == 38 || id == 46 || id == 49 || id == 55 || id == 57;
    case kArmorCategory: return id >= 28 && id <= 30;
    case kShieldCategory: return id == 26;
    default: return false;
    }
}

const std::array<ChurchSquare, kContinents> ChurchTable{{{32, 46, 1},
                                                         {55, 84, 2},
                                                         {94, 51, 3},
                                                         {50, 24, 4},
                                                         {12, 41, 5},
                                                         {108, 23, 6},
                                                         {107, 85, 7},
                                                         {54, 110, 8},
                                                         {66, 60, 0}}};

ChurchSquare WarpDestination(int continent) {
    // Rows are not indexed by continent (continent 1 is row 0), hence the search; an unknown
    // continent gets the last row, continent 0.
    for (const ChurchSquare& church : ChurchTable)
        if (church.continent == continent) return church;
    return ChurchTable.back();
}

int WarpFee(int week, int treasure19) {
    const int fee = week * 200;
    return treasure19 != 0 ? fee / 2 : fee;
}

// Skipping the present continent shifts the rows: with 4 continents and 1 current the list is 0,
// 2, 3, so WarpRowOf gives row 2 for continent 3.
std::vector<int> WarpContinents(int continentCount, int current) {
    std::vector<int> continents;
    for (int c = 0; c < continentCount && c < kContinents; ++c)
        if (c != current) continents.push_back(c);
    return continents;
}

int WarpRowOf(const std::vector<int>& continents, int continent) {
    const auto found = std::find(continents.begin(), continents.end(), continent);
    // A continent not in the list gives row 0, the same as the first entry.
    return found == continents.end() ? 0 : int(found - continents.begin());
}

int WarpMapNumber(int continentCount) {
    return continentCount >= 5 ? 1 : 0;
}

int TempleLeaveIndex(int continentCount) {
    // With one continent there is nowhere to travel, so leaving moves up to index 2, otherwise the
    // trip's row.
    return continentCount > 1 ? 3 : 2;
}

} // namespace Shop
