// The bank's pure rules: whether a visit pays the continent revenue, the largest deposit and
// withdrawal that the nine-digit limits allow, the amounts a computer customer types, the
// computer's menu choice, the robbery's target rows and the richest of them, and the savings that
// earn the bank's achievement.
#pragma once

#include <array>
#include <cstdint>

namespace Shop {

// The limit of money (either sign) and of savings.
constexpr int kBankLimit = 999999999;
// Savings from which leaving the bank unlocks its achievement.
constexpr int kBankAchievementSavings = 10000000;
constexpr int kBankAchievement = 27;
// Rows of the robbery's target list: every other player.
constexpr int kMaxRobTargets = 6;

// The bank's menu panels.
enum BankCommand : int { kBankDeposit = 0, kBankWithdraw = 1, kBankRob = 2, kBankLeave = 3 };

// Why a visit pays out no revenue: the acting player's villages on strike (its status slot 31, or
// the week's event 2), or the Friday story (story 2 with its event running).
enum class BankRevenue { Paid, Strike, Friday };
BankRevenue BankRevenueState(int strikeStatus, int weekEvent, int story, int event);

// The most a deposit may move: all the money, but no more than the savings can still take.
int DepositMaximum(int money, int savings);
// The most a withdrawal may move: all the savings, but no more than the money can still take.
int WithdrawalMaximum(int savings, int money);

// Whole ten-thousands of the money above story x 10000 (may be 0 or less).
std::int64_t CpuDepositBase(int money, int story);
// A computer's deposit: CpuDepositBase, lowered to the deposit maximum.
int CpuDepositAmount(int money, int savings, int story);
// A computer's withdrawal: (|money| + story x 10000) in whole ten-thousands, lowered to the savings
// and to the withdrawal maximum.
int CpuWithdrawalAmount(int money, int savings, int story);
// After the revenue step a computer customer wishes to deposit when money - story x 10000 reaches
// 10000.
bool CpuWantsToDeposit(int money, int story);

// The robbery's targets: every player but the bank's player and the acting player, in player order.
struct RobTargets {
    int count = 0;
    std::array<int, kMaxRobTargets> player{};
};
RobTargets MakeRobTargets(int players, int bankPlayer, int actingPlayer);
// The row with the largest revenue (the first of equals); row 0 when none is above 0.
int RichestTargetRow(const std::array<int, kMaxRobTargets>& revenue, int count);

// The computer's three bank wishes; the choice clears each one it reads.
struct BankWishes {
    int& deposit;
    int& withdraw;
    int& rob;
};
// The computer's menu panel: a deposit wish with a positive amount to deposit; else a withdrawal
// wish; else a robbery wish when some target's revenue here is above week x 1000; else leave.
int CpuBankCommand(BankWishes wishes, int money, int savings, int story, int week,
                   const std::array<int, kMaxRobTargets>& targetRevenue, int targetCount);

} // namespace Shop
