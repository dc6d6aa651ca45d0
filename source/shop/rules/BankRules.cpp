/*
 * Works out bank amounts and the computer's choices from arguments alone; the wishes given to
 * CpuBankCommand are the one thing written back. Sums are formed in 64 bits and clamped before
 * they are narrowed to int, and the computer's amounts are bounded by the same two maximum
 * functions.
 */
#include "shop/rules/BankRules.h"

#include <algorithm>
#include <cstdlib>

namespace Shop {

namespace BankRulesLocal {

constexpr std::int64_t kStoryStep = 10000;
constexpr std::int64_t kRobberyWeekStep = 1000;
constexpr int kStrikeEvent = 2;
constexpr int kFridayStory = 2;

int NotBelowZero(std::int64_t value) {
    return int(std::clamp<std::int64_t>(value, 0, kBankLimit));
}

std::int64_t WholeTenThousands(std::int64_t value) {
    return value / kStoryStep * kStoryStep;
}

} // namespace BankRulesLocal

// A strike is tested first, so it is the reported reason even when the Friday story is running
// too.
BankRevenue BankRevenueState(int strikeStatus, int weekEvent, int story, int event) {
    if (strikeStatus != 0 || weekEvent == BankRulesLocal::kStrikeEvent) return BankRevenue::Strike;
    if (story == BankRulesLocal::kFridayStory && event != 0) return BankRevenue::Friday;
    return BankRevenue::Paid;
}

int DepositMaximum(int money, int savings) {
    return BankRulesLocal::NotBelowZero(std::min<std::int64_t>(money, std::int64_t(kBankLimit) - savings));
}

int WithdrawalMaximum(int savings, int money) {
    return BankRulesLocal::NotBelowZero(std::min<std::int64_t>(savings, std::int64_t(kBankLimit) - money));
}

// Division truncates toward zero: money 57300 in story 2 leaves 37300 and gives 30000, while 12700
// leaves -7300 and gives 0.
std::int64_t CpuDepositBase(int money, int story) {
    return BankRulesLocal::WholeTenThousands(std::int64_t(money) - std::int64_t(story) * BankRulesLocal::kStoryStep);
}

int CpuDepositAmount(int money, int savings, int story) {
    const std::int64_t base = CpuDepositBase(money, story);
    return int(std::clamp<std::int64_t>(base, 0, DepositMaximum(money, savings)));
}

// Money -12500 in story 1 gives 22500, cut to 20000; with savings of 15000 the result is 15000, so
// it need not be a whole ten thousand.
int CpuWithdrawalAmount(int money, int savings, int story) {
    const std::int64_t wanted = BankRulesLocal::WholeTenThousands(std::llabs(std::int64_t(money)) +
                                                                  std::int64_t(story) * BankRulesLocal::kStoryStep);
    return int(std::clamp<std::int64_t>(std::min<std::int64_t>(wanted, savings), 0, WithdrawalMaximum(savings, money)));
}

bool CpuWantsToDeposit(int money, int story) {
    return std::int64_t(money) - std::int64_t(story) * BankRulesLocal::kStoryStep >= BankRulesLocal::kStoryStep;
}

RobTargets MakeRobTargets(int players, int bankPlayer, int actingPlayer) {
    RobTargets targets;
    // The count limit keeps the writes inside the fixed array however many players are passed.
    for (int p = 0; p < players && targets.count < kMaxRobTargets; ++p)
        if (p != bankPlayer && p != actingPlayer) targets.player[std::size_t(targets.count++)] = p;
    return targets;
}

int RichestTargetRow(const std::array<int, kMaxRobTargets>& revenue, int count) {
    int row = 0;
    int best = 0;
    for (int r = 0; r < count && r < kMaxRobTargets; ++r) {
        if (revenue[std::size_t(r)] > best) {
            best = revenue[std::size_t(r)];
            row = r;
        }
    }
    return row;
}

// Wishes are tried in order and cleared when read, even if they lead nowhere; those after the
// returned command stay set for a later call.
int CpuBankCommand(BankWishes wishes, int money, int savings, int story, int week,
                   const std::array<int, kMaxRobTargets>& targetRevenue, int targetCount) {
    if (wishes.deposit != 0) {
        wishes.deposit = 0;
        if (CpuDepositAmount(money, savings, story) > 0) return kBankDeposit;
    }
    if (wishes.withdraw != 0) {
        wishes.withdraw = 0;
        return kBankWithdraw;
    }
    if (wishes.rob != 0) {
        wishes.rob = 0;
        // The comparison is strict: in week 3 a target needs at least 3001.
        const std::int64_t threshold = std::int64_t(week) * BankRulesLocal::kRobberyWeekStep;
        for (int r = 0; r < targetCount && r < kMaxRobTargets; ++r)
            if (targetRevenue[std::size_t(r)] > threshold) return kBankRob;
    }
    return kBankLeave;
}

} // namespace Shop
