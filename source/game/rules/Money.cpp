/*
 * Adds to money and other limited values without integer overflow: sums are formed in 64 bits,
 * clamped and only then narrowed to int. AddCapped works on the caller's variable, and
 * SumVillageValues rebuilds the bank totals from the village records.
 */
#include "game/rules/Money.h"

#include "foundation/records/WorldRecord.h"
#include "game/rules/Fighters.h"

#include <algorithm>
#include <limits>

namespace Game {

int AddCapped(int& value, std::int64_t delta, int digits, int mode) {
    constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
    constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
    std::int64_t max = 1;
    // Stops once the power exceeds an int, so a large digit count cannot overflow: 9 digits give
    // 999999999, 10 give the int maximum.
    for (int i = 0; i < digits && max <= kIntMax; ++i)
        max *= 10;
    // More digits than an int holds: the int's own limit.
    max = std::min(max - 1, kIntMax);
    // Deltas beyond any limit are clamped first, so the sum cannot overflow.
    delta = std::clamp<std::int64_t>(delta, -(std::int64_t(1) << 40), std::int64_t(1) << 40);
    const std::int64_t sum = std::int64_t(value) + delta;
    // Reaching the limit exactly also reports kCapHigh, just as a sum of exactly 0 reports kCapLow
    // in mode 0.
    if (sum >= max) {
        value = int(max);
        return kCapHigh;
    }
    if (mode == 0 && sum <= 0) {
        value = 0;
        return kCapLow;
    }
    if (mode == 1 && sum <= -max) {
        value = int(-max);
        return kCapLow;
    }
    if (sum < kIntMin) {
        value = int(kIntMin);
        return kCapLow;
    }
    value = int(sum);
    return kCapNone;
}

int ClampMoney(std::int64_t sum) {
    return int(std::clamp<std::int64_t>(sum, -kMoneyLimit, kMoneyLimit));
}

// Holding exactly the amount is enough.
bool IsShortOfMoney(int player, int amount) {
    return FighterParam(player).money < amount;
}

int AddCurrentMoney(std::int64_t delta) {
    return AddCapped(FighterParam(GameWork::World().currentPlayer).money, delta, 9, 1);
}

void SumVillageValues() {
    GameWork::WorldRecord& world = GameWork::World();
    // Cleared first, because the loop below accumulates and a repeated call would count villages
    // twice.
    for (GameWork::BANK& bank : world.banks)
        bank.total.fill(0);
    for (const GameWork::VILLAGE& village : world.villages) {
        // Both values index arrays below, so villages without a player owner or a valid bank are
        // skipped.
        if (village.owner > 3 || village.continent >= unsigned(GameWork::WorldRecord::kBankCount)) continue;
        int& total = world.banks[village.continent].total[village.owner];
        total = int(std::clamp<std::int64_t>(std::int64_t(total) + village.total, 0, kMoneyLimit));
    }
}

} // namespace Game
