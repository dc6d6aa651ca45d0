/*
 * Works out the hitman's prices, contract lengths and targets from the arguments and the player
 * records, keeping nothing between calls. The fees from Fees feed CpuCourse, whose row is in turn
 * the course ContractDays expects. Only DrawTarget uses random numbers.
 */
#include "event/rules/HitmanRules.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"

#include <algorithm>

namespace Event::HitmanRules {

namespace HitmanRulesLocal {

constexpr std::array<int, 3> kFeePerWeek{500, 1000, 1300};
constexpr std::array<int, 3> kCourseDays{8, 15, 22};
// A computer buys a course when its money is at least one and a half times the fee.
constexpr std::int64_t kMarginNum = 15, kMarginDen = 10;

bool Qualifies(int player, int acting) {
    return player != acting && GameWork::GetPlayerParam(player).union_p != acting;
}

} // namespace HitmanRulesLocal

std::array<int, 3> Fees(int week) {
    std::array<int, 3> fees{};
    for (std::size_t i = 0; i < fees.size(); ++i) {
        // Multiplied in 64 bits, so the clamp sees the true product before it is narrowed to int.
        const std::int64_t fee = std::int64_t(week) * HitmanRulesLocal::kFeePerWeek[i];
        fees[i] = int(std::clamp(fee, std::int64_t(0), kMoneyLimit));
    }
    return fees;
}

int CpuCourse(std::int64_t money, const std::array<int, 3>& fees) {
    // Tries the dearest course first. With week 10 fees of 5000, 10000 and 13000, money of 19500
    // buys row 2 and 15000 row 1; anything less falls to row 0, even when it cannot cover that
    // fee.
    for (int row = 2; row > 0; --row)
        if (money >= std::int64_t(fees[std::size_t(row)]) * HitmanRulesLocal::kMarginNum / HitmanRulesLocal::kMarginDen)
            return row;
    return 0;
}

int ContractDays(int course) {
    return HitmanRulesLocal::kCourseDays[std::size_t(std::clamp(course, 0, 2))];
}

int CounterOfferFee(int paidFee) {
    return int(std::clamp(std::int64_t(paidFee) * kCounterOfferFactor, -kMoneyLimit, kMoneyLimit));
}

std::vector<int> TargetRows(int acting) {
    std::vector<int> rows;
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
        if (i != acting) rows.push_back(i);
    return rows;
}

int DrawTarget(int acting) {
    const int count = GameWork::GetPlayerCount();
    bool any = false;
    for (int i = 0; i < count; ++i)
        any = any || HitmanRulesLocal::Qualifies(i, acting);
    // Without this check the loop below would never end when every other player is allied with the
    // acting one.
    if (!any) {
        const std::vector<int> rows = TargetRows(acting);
        return rows.empty() ? acting : rows.front();
    }
    for (;;) {
        const int r = int(CRandom::Rand() % std::uint32_t(count));
        if (HitmanRulesLocal::Qualifies(r, acting)) return r;
    }
}

} // namespace Event::HitmanRules
