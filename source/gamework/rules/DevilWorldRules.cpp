/*
 * Tests and changes single records for the devil's world events, leaving the loop over villages or
 * players to the caller. A raid takes DrawRaidDivisor's result through RaidAmount to MoveRaid.
 */
#include "gamework/rules/DevilWorldRules.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "random/CRandom.h"

#include <algorithm>

namespace GameWork::DevilWorldRules {

const std::array<DevilRules::Square, DevilRules::kContinents> RaidSquares{{
    {67, 53},
    {35, 61},
    {75, 85},
    {87, 58},
    {75, 26},
    {10, 51},
    {116, 19},
    {111, 118},
    {42, 107},
}};

// Owners 0 to 4 pass, so unowned villages count too. A negative continent is rejected before the
// cast, which would turn it into a huge unsigned number.
bool RegressionLowers(const VILLAGE& village, int continent) {
    return continent >= 0 && village.continent == static_cast<unsigned>(continent) &&
           village.owner < DevilRules::kOwnerMonsters && village.lv != 0;
}

// With everyContinent set, continent is ignored and open 3 admits continents 0 to 2; a negative
// open admits none.
bool ArmyTakes(const VILLAGE& village, bool everyContinent, int continent, int open) {
    if (village.owner >= DevilRules::kOwnerMonsters) return false;
    if (everyContinent) return village.continent < static_cast<unsigned>(std::max(open, 0));
    return continent >= 0 && village.continent == static_cast<unsigned>(continent);
}

unsigned AddExperience(unsigned exp, long long total) {
    const long long sum = static_cast<long long>(exp) + total;
    return static_cast<unsigned>(std::clamp<long long>(sum, 0, DevilRules::kExpCap));
}

int DrawRaidDivisor() {
    return static_cast<int>(CRandom::Rand() % 3u) + 2;
}

int RaidAmount(int savings, int divisor) {
    return divisor == 0 ? 0 : savings / divisor;
}

// Both sums are made in 64 bits so that they cannot overflow before the clamp.
void MoveRaid(Param& devil, PlayerParam& victim, int amount) {
    const long long money = static_cast<long long>(devil.money) + amount;
    devil.money = static_cast<int>(std::clamp<long long>(money, -kMoneyLimit, kMoneyLimit));
    const long long savings = static_cast<long long>(victim.savings) - amount;
    victim.savings = static_cast<int>(std::clamp<long long>(savings, 0, kSavingsLimit));
}

} // namespace GameWork::DevilWorldRules
